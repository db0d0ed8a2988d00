// LoadString on POSIX from the string tables of data-file modules.
#include <gtest/gtest.h>

#include <string>

#include "frame/winsvc.h"
#include "support/scoped_env.h"
#include "support/test_modules.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::ScopedEnv;
using mbkit::test::test_module;

// The parameter is the file name of a module, so each test runs once per image format. The fixture
// owns the handle: SetUp loads it and TearDown frees it.
class LoadStringTest : public ::testing::TestWithParam<const char *> {
  protected:
    void SetUp() override {
        // A skip here leaves module_ null and the test body does not run. TearDown still runs,
        // which is why it checks the handle first.
        if (!MBKIT_HAVE_TEST_MODULES) GTEST_SKIP() << "no test modules built";
        module_ =
            win::LoadLibraryExA(test_module(GetParam()).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        if (module_) win::FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_P(LoadStringTest, WideStringsInTheUsersLanguage) {
    struct Row {
        const char *user;
        UINT id;
        std::u16string want;
    } rows[] = {
        {"0x409", 1, u"one"},
        {"0x409", 17, u"seventeen"},
        {"0x407", 1, u"eins"},
        {"0x407", 17, u"siebzehn"},
        {"0x411", 1, u"一"},
        {"0x807", 1, u"eins"},
        {"0x409", 100, u"Grüße: a longer string"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.user) + " " + std::to_string(r.id));
        // The module was loaded before this setting was made, so the rows also show that the
        // language is chosen at each lookup, not at load. The 0x807 row gets the 0x407 text; both
        // ids share the primary language 7 in their low ten bits.
        ScopedEnv user("MBKIT_LANGID", r.user);
        char16_t out[64];
        // The result counts UTF-16 units without the terminator, so "seventeen" gives 9.
        EXPECT_EQ(win::LoadStringW(module_, r.id, out, 64), static_cast<int>(r.want.size()));
        EXPECT_EQ(std::u16string(out), r.want);
    }
}

TEST_P(LoadStringTest, CountsPointersAndMissingStrings) {
    ScopedEnv user("MBKIT_LANGID", "0x409");
    char16_t out[4];
    EXPECT_EQ(win::LoadStringW(module_, 17, out, 4), 3) << "cut to the count - 1";
    EXPECT_EQ(std::u16string(out), u"sev");

    // Count 0: a read-only pointer to the text in the module, and its length.
    const char16_t *text = nullptr;
    EXPECT_EQ(win::LoadStringW(module_, 17, reinterpret_cast<LPWSTR>(&text), 0), 9);
    ASSERT_NE(text, nullptr);
    // Text in a string table has a length in front and no guaranteed NUL behind it, so the string
    // is built from the returned 9 units.
    EXPECT_EQ(std::u16string(text, 9), u"seventeen");
    win::SetLastError(0);
    // With count 0 the buffer argument is where the pointer gets stored, so null is an error here.
    EXPECT_EQ(win::LoadStringW(module_, 17, nullptr, 0), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});

    // A block holds 16 strings and its number is id / 16 + 1. Id 2 is in block 1 beside "one",
    // while 5000 would need block 313.
    EXPECT_EQ(win::LoadStringW(module_, 2, out, 4), 0) << "in a block, but empty";
    EXPECT_EQ(win::LoadStringW(module_, 5000, out, 4), 0) << "no such block";
    EXPECT_EQ(win::LoadStringW(reinterpret_cast<HMODULE>(0x99), 1, out, 4), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

TEST_P(LoadStringTest, NarrowStringsAreCutAtWholeCharacters) {
    ScopedEnv user("MBKIT_LANGID", "0x409");
    ScopedEnv acp("MBKIT_ACP", "65001");
    char out[64];
    // The text has 22 characters, and 'ü' and 'ß' take two bytes each in UTF-8 (code page 65001),
    // which makes 24. The terminator is not counted.
    EXPECT_EQ(win::LoadStringA(module_, 100, out, 64), 24);
    EXPECT_STREQ(out, "Grüße: a longer string");
    // "Grü" needs 4 bytes: with room for 3 the 'ü' is left out whole.
    char small[4];
    EXPECT_EQ(win::LoadStringA(module_, 100, small, 4), 2);
    EXPECT_STREQ(small, "Gr");
}

INSTANTIATE_TEST_SUITE_P(BothImageFormats, LoadStringTest,
                         ::testing::Values("messages64.dll", "messages32.dll"));

}  // namespace
