// Real files with non-ASCII names through the wrappers, in both utf8 modes
// and under the ANSI code pages 1252 and 65001: with utf8 mode on the
// wrappers take UTF-8 whatever the code page; with it off they take the
// narrow forms' code page. Either way the file system holds UTF-8 names.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

struct Setting {
    bool utf8_mode;
    const char *acp;
};

// GoogleTest prints a row through this, never as raw (padded) object bytes.
void PrintTo(const Setting &s, std::ostream *os) {
    *os << (s.utf8_mode ? "utf8 mode, ANSI code page " : "narrow, ANSI code page ") << s.acp;
}

class RealFiles : public ::testing::TestWithParam<Setting> {
  protected:
    RealFiles() : mode_(GetParam().utf8_mode), acp_("MBKIT_ACP", GetParam().acp) {}

    // The names this setting can spell: all three in utf8 mode or under
    // 65001; under 1252 with utf8 mode off only the Latin-1 one.
    std::vector<std::string> names() const {
        if (GetParam().utf8_mode || std::string(GetParam().acp) == "65001")
            return {mbkit::test::kLatinName, mbkit::test::kJapaneseName, mbkit::test::kAstralName};
        return {mbkit::test::kLatinName};
    }
    // A UTF-8 text as the wrappers take it in this setting.
    std::string spelled(const std::string &utf8) const {
        if (GetParam().utf8_mode || std::string(GetParam().acp) == "65001") return utf8;
        return mbkit::test::encode_as("windows-1252", utf8);
    }
    std::string path(const std::string &name) const { return dir_.file(name); }
    static bool exists(const std::string &utf8_path) {
        struct stat st;
        return ::stat(utf8_path.c_str(), &st) == 0;
    }

    Utf8ModeGuard mode_;
    ScopedEnv acp_;
    ScratchDir dir_;
};

TEST_P(RealFiles, CreateFileMakesTheFileUnderItsUtf8Name) {
    for (const std::string &name : names()) {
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
    const std::string folder = path(names().back());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    char name[MAX_PATH];
    const UINT unique = u8GetTempFileName(spelled(folder).c_str(), "EXP", 0, name);
    ASSERT_NE(unique, 0u) << mbkit_GetLastError();
    const std::string expected_start = spelled(folder) + "/EXP";
    EXPECT_EQ(std::string(name).substr(0, expected_start.size()), expected_start);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X.TMP", unique);
    EXPECT_EQ(std::string(name).substr(expected_start.size()), hex);
    EXPECT_TRUE(exists(folder + "/EXP" + hex));
}

TEST_P(RealFiles, TempPathFollowsTmpdir) {
    const std::string folder = path(names().back());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ScopedEnv tmpdir("TMPDIR", folder.c_str());
    char out[MAX_PATH];
    const DWORD n = u8GetTempPath(sizeof out, out);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(std::string(out), spelled(folder) + "/");
}

INSTANTIATE_TEST_SUITE_P(ModesAndCodePages, RealFiles,
                         ::testing::Values(Setting{true, "65001"}, Setting{true, "1252"},
                                           Setting{false, "65001"}, Setting{false, "1252"}),
                         [](const ::testing::TestParamInfo<Setting> &row) {
                             return std::string(row.param.utf8_mode ? "Utf8" : "Narrow") +
                                    row.param.acp;
                         });

}  // namespace
