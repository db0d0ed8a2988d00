// The UTF-8 wrappers over real resource modules: u8LoadString and
// u8FormatMessage give UTF-8 in utf8 mode and the ANSI code page's bytes
// outside it; u8LoadLibraryEx and u8GetModuleFileName take and give UTF-8
// paths in utf8 mode.
#include <gtest/gtest.h>

#include <string>

#include "frame/winsvc.h"
#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/scoped_env.h"
#include "support/test_modules.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::ScopedEnv;
using mbkit::test::test_module;
using mbkit::test::Utf8ModeGuard;

class ModuleTexts : public mbkit::test::MessageModulesTest {
  protected:
    void SetUp() override {
        env_.set("MBKIT_LANGID", "0x409").set("MBKIT_ACP", "1252");
        MessageModulesTest::SetUp();
    }

    ScopedEnv env_;
};

TEST_F(ModuleTexts, LoadStringInBothModes) {
    struct Row {
        bool utf8;
        int count;
        int result;  // UTF-16 units in utf8 mode (the wide routine's count), else bytes
        const char *want;
    } rows[] = {
        {true, 64, 22,
         "Gr\xC3\xBC\xC3\x9F"
         "e: a longer string"},
        {false, 64, 22,
         "Gr\xFC\xDF"
         "e: a longer string"},
        {false, 4, 3, "Gr\xFC"},
        {true, 4, 0, ""},  // "Grü" needs five bytes with its NUL: nothing is cut
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.utf8) + " " + std::to_string(r.count));
        Utf8ModeGuard mode(r.utf8);
        char out[64] = {};
        EXPECT_EQ(u8LoadString(unicode_, 100, out, r.count), r.result);
        EXPECT_EQ(std::string(out), r.want);
    }
}

TEST_F(ModuleTexts, FormatMessageFromModulesInBothModes) {
    struct Row {
        bool utf8;
        bool ansi_entries;
        DWORD language;
        const char *want;
    } rows[] = {
        {true, false, 0x407, "Nur Deutsch\r\n"},
        {true, false, 0x411, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA0\xE3\x81\x91\r\n"},
        {true, true, 0x409, "Caf\xC3\xA9 for %1\r\n"},
        {true, true, 0x411, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE%1\r\n"},
        // Outside utf8 mode every entry arrives in the process code page (1252).
        {false, true, 0x409, "Caf\xE9 for %1\r\n"},
        {false, false, 0x407, "Nur Deutsch\r\n"},
        {false, false, 0x411, "?????\r\n"},  // UTF-16 entries too: no Japanese in 1252
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.utf8) + " " + std::to_string(r.language));
        Utf8ModeGuard mode(r.utf8);
        char *text = nullptr;
        DWORD id = r.ansi_entries ? 1 : 2;
        DWORD n = u8FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  r.ansi_entries ? ansi_ : unicode_, id, r.language,
                                  reinterpret_cast<LPSTR>(&text), 0, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text, n), r.want);
        mbkit_LocalFree(text);
    }
}

TEST_F(ModuleTexts, Utf8PathsInUtf8Mode) {
    mbkit::test::ScratchFolder folder;
    std::string path = folder.copy_module("messages64.dll",
                                          "Gr\xC3\xBC\xC3\x9F"
                                          "e.dll");
    Utf8ModeGuard mode(true);
    HMODULE module = u8LoadLibraryEx(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    char out[512];
    EXPECT_EQ(u8GetModuleFileName(module, out, sizeof out), path.size() - 2)
        << "the wide routine's count of UTF-16 units";
    EXPECT_EQ(std::string(out), path);
    win::FreeLibrary(module);
}

}  // namespace
