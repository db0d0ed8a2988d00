// Real files with non-ASCII names through the wrappers, in both utf8 modes
// and under the ANSI code pages 1252 and 65001: with utf8 mode on the
// wrappers take UTF-8 whatever the code page; with it off they take the
// narrow forms' code page. Either way the file system holds UTF-8 names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "frame/file_fixture.h"
#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace {

using mbkit::test::ScopedEnv;
using mbkit::test::ScratchDir;
using mbkit::test::Utf8ModeGuard;

// Runs the file wrappers on real files in a scratch folder, once for each Setting. The tests keep
// names and paths in UTF-8, encode them with spelled() just before a wrapper takes them, and look
// at the disk with plain system or C library calls. A name that a wrapper converted wrongly is
// therefore missing under its UTF-8 path. Failures are checked through errno for the runtime
// wrappers and through the last error for the others.
struct Setting {
    bool utf8_mode;
    // The code page's number as text, since it becomes the value of MBKIT_ACP and also part of the
    // test's name.
    const char *acp;
};

// GoogleTest prints a row through this, never as raw (padded) object bytes.
void PrintTo(const Setting &s, std::ostream *os) {
    *os << (s.utf8_mode ? "utf8 mode, ANSI code page " : "narrow, ANSI code page ") << s.acp;
}

// Mode and code page are in force before the test body runs and until the fixture is destroyed.
// path() and exists() deal in UTF-8; only what goes to or comes from a wrapper is in the form
// spelled() gives.
class RealFiles : public ::testing::TestWithParam<Setting> {
  protected:
    RealFiles() : mode_(GetParam().utf8_mode), acp_("MBKIT_ACP", GetParam().acp) {}

    // The names this setting can spell: all three in utf8 mode or under
    // 65001; under 1252 with utf8 mode off only the Latin-1 one.
    std::vector<std::string> names() const {
        if (GetParam().utf8_mode || std::string(GetParam().acp) == "65001")
            return {mbkit::test::kLatinName, mbkit::test::kJapaneseName, mbkit::test::kAstralName};
        // Code page 1252 has no Japanese characters and none beyond the Basic Multilingual Plane.
        return {mbkit::test::kLatinName};
    }
    // A UTF-8 text as the wrappers take it in this setting.
    std::string spelled(const std::string &utf8) const {
        // 65001 is UTF-8 itself, so the narrow form needs no change there.
        if (GetParam().utf8_mode || std::string(GetParam().acp) == "65001") return utf8;
        // Here U+00E9 turns from the two bytes C3 A9 into the single byte E9, while ASCII parts of
        // a path stay as they are.
        return mbkit::test::encode_as("windows-1252", utf8);
    }
    std::string path(const std::string &name) const { return dir_.file(name); }
    static bool exists(const std::string &utf8_path) {
        // Asks the system directly, so a mistake in a wrapper's conversion cannot hide itself.
        struct stat st;
        return ::stat(utf8_path.c_str(), &st) == 0;
    }

    Utf8ModeGuard mode_;
    ScopedEnv acp_;
    ScratchDir dir_;
};

TEST_P(RealFiles, CreateFileMakesTheFileUnderItsUtf8Name) {
    for (const std::string &name : names()) {
        // CREATE_NEW fails on an existing file, so success proves that this call made it.
        HANDLE h = u8CreateFile(spelled(path(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << name << " error " << mbkit_GetLastError();
        EXPECT_TRUE(mbkit_CloseHandle(h));
        EXPECT_TRUE(exists(path(name))) << name;
        // A second CREATE_NEW finds it.
        EXPECT_EQ(u8CreateFile(spelled(path(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(mbkit_GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    }
}

TEST_P(RealFiles, TempFileNamesInANonAsciiFolder) {
    // The last name is kAstralName where the setting can spell it, otherwise kLatinName.
    const std::string folder = path(names().back());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    char name[MAX_PATH];
    // With 0 as the number the routine picks one itself and creates the file, which is why the
    // file must exist at the end.
    const UINT unique = u8GetTempFileName(spelled(folder).c_str(), "EXP", 0, name);
    ASSERT_NE(unique, 0u) << mbkit_GetLastError();
    const std::string expected_start = spelled(folder) + "/EXP";
    EXPECT_EQ(std::string(name).substr(0, expected_start.size()), expected_start);
    char hex[16];
    // Upper-case hexadecimal without leading zeros: 0x1A2B would give "1A2B.TMP".
    std::snprintf(hex, sizeof hex, "%X.TMP", unique);
    EXPECT_EQ(std::string(name).substr(expected_start.size()), hex);
    EXPECT_TRUE(exists(folder + "/EXP" + hex));
}

TEST_P(RealFiles, TempPathFollowsTmpdir) {
    const std::string folder = path(names().back());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The variable holds the UTF-8 path in every setting; the wrapper has to return it in the
    // setting's spelling, with a slash added.
    ScopedEnv tmpdir("TMPDIR", folder.c_str());
    char out[MAX_PATH];
    const DWORD n = u8GetTempPath(sizeof out, out);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(std::string(out), spelled(folder) + "/");
}

// Every name of this setting, written through the file system's UTF-8 name,
// found with patterns (ASCII letters without regard to case) and listed in
// the setting's spelling, in the find functions' order: "." and "..", then
// the names in byte order.
TEST_P(RealFiles, FoundWithPatterns) {
    // One byte in each file, the size that the search results are checked for.
    for (const std::string &name : names())
        dir_.write(name, "x");
    // Collects the names one search returns. A search that cannot start gives an empty list, the
    // same as one without matches.
    auto list = [&](const std::string &pattern) {
        std::vector<std::string> found;
        WIN32_FIND_DATAA r;
        HANDLE h = u8FindFirstFile(spelled(path(pattern)).c_str(), &r);
        if (h == INVALID_HANDLE_VALUE) return found;
        // The first match comes with the handle, so it is handled before the first call for the
        // next one.
        do {
            found.emplace_back(r.cFileName);
            // The two dot entries are folders and have neither the attribute nor the size of the
            // files.
            if (found.back() != "." && found.back() != "..") {
                EXPECT_EQ(r.dwFileAttributes, DWORD{FILE_ATTRIBUTE_NORMAL}) << found.back();
                EXPECT_EQ(r.nFileSizeLow, 1u) << found.back();
            }
        } while (u8FindNextFile(h, &r));
        // Shows that the loop ended for lack of files and not through another error. It is read
        // before the handle is closed, as that call could change it.
        EXPECT_EQ(mbkit_GetLastError(), DWORD{ERROR_NO_MORE_FILES});
        EXPECT_TRUE(mbkit_FindClose(h));
        return found;
    };
    std::vector<std::string> utf8_names = names(), all;
    // Sorted as UTF-8 and only then spelled, because the expected order is that of the bytes on
    // disk.
    std::sort(utf8_names.begin(), utf8_names.end());
    for (const std::string &name : utf8_names)
        all.push_back(spelled(name));
    EXPECT_EQ(list("*.TXT"), all);
    std::vector<std::string> with_dots{".", ".."};
    with_dots.insert(with_dots.end(), all.begin(), all.end());
    // Both this pattern and the next match the dot entries, which "*.TXT" leaves out.
    EXPECT_EQ(list("*"), with_dots);
    EXPECT_EQ(list("*.*"), with_dots);
    // Each question mark has to take one character, not one byte, or a two-byte letter would not
    // match.
    EXPECT_EQ(list("CAF? ?.txt"), std::vector<std::string>{spelled(mbkit::test::kLatinName)});
    EXPECT_EQ(list("caf\xC3\x89*"), std::vector<std::string>{}) << "only ASCII letters fold";
    // Three names mean that the setting can spell the Japanese and astral patterns as well.
    if (names().size() == 3) {
        EXPECT_EQ(list("\xE6\x97\xA5?.txt"),
                  std::vector<std::string>{spelled(mbkit::test::kJapaneseName)});
        EXPECT_EQ(list("*-SMILE.*"), std::vector<std::string>{spelled(mbkit::test::kAstralName)});
    }
    // Clears what the earlier searches left, so the error below belongs to this one.
    mbkit_SetLastError(0);
    WIN32_FIND_DATAA r;
    EXPECT_EQ(u8FindFirstFile(spelled(path("none-*")).c_str(), &r), INVALID_HANDLE_VALUE);
    EXPECT_EQ(mbkit_GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
}

TEST_P(RealFiles, StatAndAttributesOfFilesAndFolders) {
    for (const std::string &name : names()) {
        dir_.write(name, "12345");
        // The prefix lets a file and a folder for the same name stand side by side.
        const std::string folder = path("d-" + name);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        struct _stat64i32 st {};
        ASSERT_EQ(u8_stat64i32(spelled(path(name)).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_size, 5);
        EXPECT_EQ(st.st_mode & S_IFMT, S_IFREG);
        ASSERT_EQ(u8_stat64i32(spelled(folder).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & S_IFMT, S_IFDIR);
        EXPECT_EQ(u8GetFileAttributes(spelled(path(name)).c_str()), DWORD{FILE_ATTRIBUTE_NORMAL});
        EXPECT_EQ(u8GetFileAttributes(spelled(folder).c_str()), DWORD{FILE_ATTRIBUTE_DIRECTORY});
        errno = 0;
        // The folder exists but is empty, so the missing part is the last one and the error is
        // that of a missing file.
        EXPECT_EQ(u8_stat64i32(spelled(folder + "/" + name).c_str(), &st), -1);
        EXPECT_EQ(errno, ENOENT);
        EXPECT_EQ(u8GetFileAttributes(spelled(folder + "/" + name).c_str()),
                  INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(mbkit_GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
    }
}

// rename never replaces; MoveFileEx replaces only when asked to.
TEST_P(RealFiles, RenamedAndMoved) {
    for (const std::string &name : names()) {
        // The contents "A" and "B" tell the two files apart after the moves.
        const std::string from = dir_.write(name, "A"), to = path("r-" + name),
                          moved = path("m-" + name), other = dir_.write("o-" + name, "B");
        EXPECT_EQ(u8rename(spelled(from).c_str(), spelled(to).c_str()), 0) << name;
        EXPECT_FALSE(exists(from));
        EXPECT_TRUE(exists(to));
        errno = 0;
        // The POSIX rename would replace the target here; the wrapper must refuse.
        EXPECT_EQ(u8rename(spelled(to).c_str(), spelled(other).c_str()), -1);
        EXPECT_EQ(errno, EACCES);
        EXPECT_TRUE(u8MoveFileEx(spelled(to).c_str(), spelled(moved).c_str(), 0));
        EXPECT_FALSE(exists(to));
        // A refused move has to leave its source in place, as the next call moves the same file
        // again.
        EXPECT_FALSE(u8MoveFileEx(spelled(moved).c_str(), spelled(other).c_str(), 0));
        EXPECT_EQ(mbkit_GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
        EXPECT_TRUE(u8MoveFileEx(spelled(moved).c_str(), spelled(other).c_str(),
                                 MOVEFILE_REPLACE_EXISTING));
        EXPECT_FALSE(exists(moved));
        FILE *f = std::fopen(other.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // The target now holds the moved file's content, so it was replaced and not merely kept.
        EXPECT_EQ(std::fgetc(f), 'A');
        std::fclose(f);
    }
}

TEST_P(RealFiles, OpenedWithFopenAndFreopen) {
    for (const std::string &name : names()) {
        const std::string file = path(name), second = path("2-" + name);
        FILE *f = u8fopen(spelled(file).c_str(), "w");
        ASSERT_NE(f, nullptr) << name << " errno " << errno;
        std::fputs("first", f);
        std::fclose(f);
        EXPECT_EQ(u8fopen(spelled(file).c_str(), "wx"), nullptr) << "x: the file exists";
        EXPECT_EQ(errno, EEXIST);
        f = u8fopen(spelled(file).c_str(), "r");
        ASSERT_NE(f, nullptr);
        // The same stream now writes the second file.
        FILE *g = u8freopen(spelled(second).c_str(), "w", f);
        // On success freopen returns the stream it was given. From here f and g are one stream,
        // closed once through g.
        ASSERT_EQ(g, f) << name << " errno " << errno;
        std::fputs("second", g);
        std::fclose(g);
        f = std::fopen(second.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char text[16] = {};
        // Six bytes are "second"; the zeroed array supplies the NUL for the text comparison.
        EXPECT_EQ(std::fread(text, 1, sizeof text - 1, f), 6u);
        std::fclose(f);
        EXPECT_STREQ(text, "second");
        f = u8fopen(spelled(path("absent-" + name)).c_str(), "r");
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(errno, ENOENT);
    }
}

// remove deletes files only.
TEST_P(RealFiles, Removed) {
    for (const std::string &name : names()) {
        const std::string file = dir_.write(name, "x"), folder = path("d-" + name);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        EXPECT_EQ(u8remove(spelled(file).c_str()), 0) << name;
        EXPECT_FALSE(exists(file));
        errno = 0;
        EXPECT_EQ(u8remove(spelled(file).c_str()), -1);
        EXPECT_EQ(errno, ENOENT);
        errno = 0;
        // The folder is empty, and POSIX remove would delete it; the wrapper must refuse with
        // EACCES.
        EXPECT_EQ(u8remove(spelled(folder).c_str()), -1);
        EXPECT_EQ(errno, EACCES);
        EXPECT_TRUE(exists(folder));
    }
}

TEST_P(RealFiles, ChdirIntoANonAsciiFolder) {
    const std::string folder = path(names().back());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    char saved[4096], now[4096];
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the comparison.
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    EXPECT_EQ(u8_chdir(spelled(folder).c_str()), 0);
    ASSERT_NE(::getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(::chdir(saved), 0);
    // getcwd returns a path with symbolic links resolved, so the scratch folder's own path must
    // not contain any.
    EXPECT_EQ(std::string(now), folder);
}

// Both modes under both code pages. With utf8 mode on, the 1252 row shows that the code page has
// no influence on the spelling.
INSTANTIATE_TEST_SUITE_P(ModesAndCodePages, RealFiles,
                         ::testing::Values(Setting{true, "65001"}, Setting{true, "1252"},
                                           Setting{false, "65001"}, Setting{false, "1252"}),
                         [](const ::testing::TestParamInfo<Setting> &row) {
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits or underscores; they come out like Utf865001 and Narrow1252.
                             return std::string(row.param.utf8_mode ? "Utf8" : "Narrow") +
                                    row.param.acp;
                         });

}  // namespace
