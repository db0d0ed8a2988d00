// Stream and file conversion reach the runtime's files only through the
// seam: failed reads, writes and closes injected there reach the caller as
// failures, every FILE opened is closed on every path, and no exception
// leaves the library.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include "frame/winsvc.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"
#include "support/guards.h"
#include "support/scratch_dir.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::NativeCodeset;
using win::ScopedService;
using win::Services;

// Streams opened and closed through the seam, counted by the fakes below.
int g_opened = 0;
int g_closed = 0;
std::string g_modes;

// A failed open is logged in g_modes but not counted, so g_opened is the number of streams that
// have to be closed.
FILE *counting_fopen(const char *path, const char *mode) {
    FILE *f = std::fopen(path, mode);
    if (f != nullptr) ++g_opened;
    g_modes += std::string(mode) + " ";
    return f;
}
int counting_fclose(FILE *f) {
    ++g_closed;
    return std::fclose(f);
}
// Really closes the stream before it reports failure, so the test leaks no file and the close is
// still counted.
int failing_fclose(FILE *f) {
    ++g_closed;
    std::fclose(f);
    return EOF;
}
std::size_t failing_fwrite(const void *, std::size_t, std::size_t, FILE *) {
    return 0;
}
// A return of 0 can also mean the end of the file. ferror tells the two apart, which is why the
// read case below pairs this fake with always_error.
std::size_t failing_fread(void *, std::size_t, std::size_t, FILE *) {
    return 0;
}
int always_error(FILE *) {
    return 1;
}
FILE *throwing_fopen(const char *, const char *) {
    throw std::bad_alloc();
}
char *failing_fgets(char *, int, FILE *) {
    return nullptr;
}
int failing_fputs(const char *, FILE *) {
    return EOF;
}

// Prepares one Shift_JIS source to be converted to native UTF-8, with the opens counted. The
// counters are globals that outlive a fixture, so the constructor clears them before the test body
// runs.
class SeamFiles : public ::testing::Test {
  protected:
    SeamFiles() {
        g_opened = g_closed = 0;
        g_modes.clear();
        src_ = scratch_.write("src", "\x82\xA0 abc\n");
        dst_ = scratch_.file("dst");
    }
    bool convert(bool append = false) {
        return mbconvertfile2native_ex(src_.c_str(), dst_.c_str(), append, MBKIT_CS_SHIFT_JIS);
    }

    NativeCodeset native_{MBKIT_CS_UTF8};
    mbkit::test::ScratchDir scratch_;
    std::string src_, dst_;
    // A data member cannot have its template arguments deduced, so the function type is spelled
    // out here; local guards in the tests can leave it out.
    ScopedService<FILE *(*)(const char *, const char *)> open_{&Services::fopen, counting_fopen};
};

TEST_F(SeamFiles, FileConversionOpensAndClosesThroughTheSeam) {
    ScopedService close(&Services::fclose, counting_fclose);
    EXPECT_TRUE(convert());
    EXPECT_TRUE(convert(true));
    // Two conversions with two files each: the source is opened before the destination, and append
    // changes the destination's mode from wb to ab.
    EXPECT_EQ(g_modes, "rb wb rb ab ");
    EXPECT_EQ(g_opened, 4);
    EXPECT_EQ(g_closed, 4);
}

// Each failure, injected on its own, fails the conversion, and both streams
// are still closed.
TEST_F(SeamFiles, InjectedFailuresFailTheConversionAndCloseBothFiles) {
    using Write = std::size_t (*)(const void *, std::size_t, std::size_t, FILE *);
    using Read = std::size_t (*)(void *, std::size_t, std::size_t, FILE *);
    // A null pointer leaves that service as it is. close is set in every case, because the fakes
    // count the closes.
    struct Case {
        const char *name;
        Write write;
        Read read;
        int (*error)(FILE *);
        int (*close)(FILE *);
    };
    const Case cases[] = {
        {"write", failing_fwrite, nullptr, nullptr, counting_fclose},
        {"read", nullptr, failing_fread, always_error, counting_fclose},
        {"close of the destination", nullptr, nullptr, nullptr, failing_fclose},
    };
    for (const Case &c : cases) {
        g_opened = g_closed = 0;
        // The optionals hold a replacement only where the case names one. They live in the loop
        // body, so a case does not inherit the guards of the one before.
        std::optional<ScopedService<Write>> write;
        std::optional<ScopedService<Read>> read;
        std::optional<ScopedService<int (*)(FILE *)>> error;
        if (c.write != nullptr) write.emplace(&Services::fwrite, c.write);
        if (c.read != nullptr) read.emplace(&Services::fread, c.read);
        if (c.error != nullptr) error.emplace(&Services::ferror, c.error);
        ScopedService close(&Services::fclose, c.close);
        EXPECT_FALSE(convert()) << c.name;
        // Both files are open before the first read or write can fail, so the count is 2 in each
        // case.
        EXPECT_EQ(g_opened, 2) << c.name;
        EXPECT_EQ(g_closed, 2) << c.name;
    }
}

TEST_F(SeamFiles, AnExceptionFromTheSeamStopsAtTheBoundary) {
    // Takes the place of the fixture's counting_fopen. The exception must become a false result
    // inside the library; if it escaped, the test would fail.
    ScopedService open(&Services::fopen, throwing_fopen);
    EXPECT_FALSE(convert());
}

TEST(SeamLines, LineReadAndWriteFailuresReachTheCaller) {
    NativeCodeset native(MBKIT_CS_SHIFT_JIS);
    const mbkit::test::ScratchDir scratch;
    // Mode r+ lets one stream serve both the read and the write calls below; the fakes themselves
    // never touch it.
    FILE *f = std::fopen(scratch.write("lines", "abc\n").c_str(), "r+");
    ASSERT_NE(f, nullptr);
    char buf[16] = "unchanged";
    {
        ScopedService gets(&Services::fgets, failing_fgets);
        EXPECT_EQ(mbfgets(buf, sizeof buf, f, MBKIT_CS_UTF8), nullptr) << "converted line";
        EXPECT_EQ(mbfgets(buf, sizeof buf, f, MBKIT_CS_WINDOWS_1252), nullptr) << "plain line";
        EXPECT_EQ(mbfgetsdecode(buf, sizeof buf, f, MBKIT_CS_UTF8, MBKIT_DECODE_QUOTED_PRINTABLE,
                                MBKIT_CS_UTF8),
                  nullptr);
    }
    {
        ScopedService puts(&Services::fputs, failing_fputs);
        EXPECT_EQ(mbfputs("abc", f, MBKIT_CS_UTF8), EOF) << "converted line";
        EXPECT_EQ(mbfputs("abc", f, MBKIT_CS_WINDOWS_1252), EOF) << "plain line";
    }
    {
        ScopedService read(&Services::fread, failing_fread);
        EXPECT_EQ(mbfread(buf, 8, f), 0);
    }
    std::fclose(f);
}

}  // namespace
