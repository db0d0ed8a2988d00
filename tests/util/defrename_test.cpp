// The definition-file rename against golden files (tests/fixtures/defrename/
// CASE/{input.def, server, expected.def}; no expected.def: the input stays as
// it is), and the failure paths: null arguments, read and write errors,
// malformed continuations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/file_fixture.h"
#include "frame/winsvc.h"
#include "mbkit/codeset.h"
#include "mbkit/defrename.h"
#include "support/guards.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"
#include "support/temp_stream.h"

namespace {

namespace fs = std::filesystem;
namespace win = mbkit::win;

const fs::path kFixtures = fs::path(MBKIT_FIXTURES_DIR) / "defrename";

std::string read_file(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Result {
    int done;
    std::string output;
};

// Runs defrenamestreams on text held in a temporary stream.
Result rename_text(const std::string &text, const char *server) {
    mbkit::test::TempStream in(text), scratch;
    int done = defrenamestreams(in.get(), scratch.get(), "unused", server);
    std::rewind(in.get());
    return Result{done, in.rest()};
}

class DefrenameGolden : public testing::TestWithParam<std::string> {
  protected:
    mbkit::test::NativeCodeset native_{65};
};

TEST_P(DefrenameGolden, RewritesAsTheGoldenFileSays) {
    const fs::path dir = kFixtures / GetParam();
    std::string input = read_file(dir / "input.def");
    std::string server = read_file(dir / "server");
    fs::path expected_path = dir / "expected.def";
    std::string expected = fs::exists(expected_path) ? read_file(expected_path) : input;
    Result r = rename_text(input, server.c_str());
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.output, expected);
    if (std::getenv("MBKIT_DEFRENAME_WRITE_GOLDEN") != nullptr && r.output != input) {
        std::ofstream(expected_path, std::ios::binary) << r.output;
    }
}

std::vector<std::string> golden_cases() {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(kFixtures))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, DefrenameGolden, testing::ValuesIn(golden_cases()),
                         [](const testing::TestParamInfo<std::string> &row) { return row.param; });

}  // namespace

namespace {

class DefrenameStreams : public testing::Test {
  protected:
    mbkit::test::NativeCodeset native_{65};
};

const std::string kActiveLink =
    "begin active link\n"
    "      set-field   : 536870913\\102\\6\\server\\\n"
    "end\n";

TEST_F(DefrenameStreams, NullArgumentsAndEmptyInput) {
    FILE *f = std::tmpfile();
    EXPECT_EQ(defrenamestreams(nullptr, f, nullptr, "s"), 0);
    EXPECT_EQ(defrenamestreams(f, nullptr, nullptr, "s"), 0);
    EXPECT_EQ(defrenamestreams(f, f, nullptr, nullptr), 0);
    std::fclose(f);
    EXPECT_EQ(rename_text("", "server").done, 1);
    EXPECT_EQ(defrenamefile(nullptr, "server"), 0);
    EXPECT_EQ(defrenamefile("/nonexistent/file.def", nullptr), 0);
}

// A continuation of a set-field value without a backslash fails the whole
// call and leaves the input as it was.
TEST_F(DefrenameStreams, MalformedContinuationFails) {
    std::string text =
        "begin filter\n"
        "      set-field   : 7\\102\\6\\server\\\n"
        "      set-field   : 7 no backslash\n"
        "end\n";
    Result r = rename_text(text, "server");
    EXPECT_EQ(r.done, 0);
    EXPECT_EQ(r.output, text);
}

// A field id so long that no value bytes fit beside it on a wrapped line:
// the value is written as one line, rewritten but not wrapped.
TEST_F(DefrenameStreams, OverlongFieldIdIsNotWrapped) {
    std::string id(240, '9');
    std::string tail(40, 'v');
    std::string text =
        "begin filter\n      set-field   : " + id + "\\102\\6\\server\\" + tail + "\nend\n";
    Result r = rename_text(text, "server");
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.output,
              "begin filter\n      set-field   : " + id + "\\102\\1\\@\\" + tail + "\nend\n");
}

// A NUL byte inside a line hides nothing behind it from the searches: the
// reference after it is rewritten and the NUL is kept.
TEST_F(DefrenameStreams, ReferenceBehindANulByteIsRewritten) {
    const std::string nul(1, '\0');
    std::string text =
        "begin filter\n      set-field   : 7\\a" + nul + "b\\102\\6\\server\\\nend\n";
    Result r = rename_text(text, "server");
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.output, "begin filter\n      set-field   : 7\\a" + nul + "b\\102\\1\\@\\\nend\n");
}

// Under Shift_JIS the length in the forms is the EUC-JP length (4 for two
// half-width katakana), while a process reference overwrites exactly the
// server's two bytes.
TEST_F(DefrenameStreams, ShiftJisServerLengths) {
    mbkit::test::NativeCodeset sjis(5);
    std::string server = "\xB1\xB2";
    std::string text = "begin filter\n      set-field   : 7\\102\\4\\" + server + "\\103\\1\\@" +
                       server + ":tail\\\nend\n";
    Result r = rename_text(text, server.c_str());
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.output,
              "begin filter\n      set-field   : 7\\102\\1\\@\\103\\1\\@@ :tail\\\nend\n");
}

size_t failing_fwrite(const void *, size_t, size_t, FILE *) {
    errno = ENOSPC;
    return 0;
}
int always_error(FILE *) {
    return 1;
}

// Failed writes of the scratch stream and read errors of the input give 0
// and leave the input untouched.
TEST_F(DefrenameStreams, ReadAndWriteErrorsLeaveTheInput) {
    {
        win::ScopedService<size_t (*)(const void *, size_t, size_t, FILE *)> w(
            &win::Services::fwrite, failing_fwrite);
        Result r = rename_text(kActiveLink, "server");
        EXPECT_EQ(r.done, 0);
        EXPECT_EQ(r.output, kActiveLink);
    }
    {
        win::ScopedService<int (*)(FILE *)> e(&win::Services::ferror, always_error);
        Result r = rename_text(kActiveLink, "server");
        EXPECT_EQ(r.done, 0);
        EXPECT_EQ(r.output, kActiveLink);
    }
}

// The result replaces the content in place and the file is cut behind it.
TEST_F(DefrenameStreams, CopyBackTruncates) {
    Result r = rename_text(kActiveLink + std::string(3000, '\n'), "server");
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.output, "begin active link\n      set-field   : 536870913\\102\\1\\@\\\nend\n" +
                            std::string(3000, '\n'));
    EXPECT_EQ(rename_text(kActiveLink, "").output, kActiveLink) << "an empty name names nothing";
}

}  // namespace

namespace {

class DefrenameFile : public testing::Test {
  protected:
    mbkit::test::NativeCodeset native_{65};
    mbkit::test::ScratchDir dir_;
    mbkit::test::ScratchDir temp_;
    mbkit::test::ScopedEnv tmpdir_{"TMPDIR", temp_.path().c_str()};
};

// The file is rewritten in place (same inode) and the scratch copy is gone.
TEST_F(DefrenameFile, RewritesInPlaceAndRemovesTheScratchCopy) {
    std::string path = dir_.write("defs.def", kActiveLink);
    struct stat before {};
    ::stat(path.c_str(), &before);
    EXPECT_EQ(defrenamefile(path.c_str(), "server"), 1);
    EXPECT_EQ(read_file(path),
              "begin active link\n      set-field   : 536870913\\102\\1\\@\\\nend\n");
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(temp_.entries(), 0);
    EXPECT_EQ(defrenamefile(dir_.file("missing.def").c_str(), "server"), 0);
    EXPECT_EQ(temp_.entries(), 0);
}

// A file the caller may not write fails and stays as it was (run as an
// unprivileged user: CI runs as root, whom file modes never stop).
TEST_F(DefrenameFile, ReadOnlyInputFails) {
    std::string path = dir_.write("defs.def", kActiveLink);
    ::chmod(path.c_str(), 0444);
    ::chmod(dir_.path().c_str(), 0755);
    ::chmod(temp_.path().c_str(), 0777);
    int status =
        mbkit::test::run_unprivileged([&] { return defrenamefile(path.c_str(), "server"); });
    EXPECT_EQ(status, 0) << "defrenamefile returned 1 (or the child failed)";
    EXPECT_EQ(read_file(path), kActiveLink);
}

}  // namespace
