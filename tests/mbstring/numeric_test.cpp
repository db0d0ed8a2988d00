// Width folding and number text in the runtime locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/numeric.h"

namespace {

struct FoldCase {
    int codeset;
    const char *src;
    const char *expected;
};

class FoldWidth : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldWidth, FoldsListedCharactersOnly) {
    const FoldCase &c = GetParam();
    int previous = mbsetcodeset(c.codeset);
    std::string src(c.src);
    auto dst = std::make_unique<char[]>(src.size() + 1);
    EXPECT_EQ(mbfoldwidth(src.c_str(), dst.get()), 0);
    EXPECT_EQ(std::string(dst.get()), c.expected);
    mbsetcodeset(previous);
}

INSTANTIATE_TEST_SUITE_P(
    Codesets, FoldWidth,
    ::testing::Values(
        // Shift_JIS full-width "12:34"
        FoldCase{5, "\x82\x50\x82\x51\x81\x46\x82\x52\x82\x53", "12:34"},
        FoldCase{5, "abc 1.5", "abc 1.5"},
        // a kanji (93 FA) stays, the full-width slash folds
        FoldCase{5, "\x93\xFA\x81\x5E\x82\x58", "\x93\xFA/9"},
        // the walk ends at an invalid byte (F0) and at a lead byte cut by the NUL
        FoldCase{5, "\x82\x4F\xF0\x82\x4F", "0"}, FoldCase{5, "1\x82", "1"},
        // EUC-JP: full-width digits, ideographic space, half-width full stop (8E A1)
        FoldCase{4, "\xA3\xB1\xA1\xA1\xA3\xB2\x8E\xA1", "1 2."},
        FoldCase{7, "\xA3\xB3\xA3\xBA\xA3\xB0", "3:0"},
        FoldCase{9, "\xA2\xAF\xA1\x4F\xA2\xB8", "0.9"},
        FoldCase{10, "\xA2\xB0\xA1\xA8\xA1\xA5", "1:."},
        // UTF-8: U+FF11 U+FF12 U+3000 U+FF08 U+FF09; a digit with a combining
        // mark (U+0301) is one longer character and stays
        FoldCase{65, "\xEF\xBC\x91\xEF\xBC\x92\xE3\x80\x80\xEF\xBC\x88\xEF\xBC\x89", "12 ()"},
        FoldCase{65, "\xEF\xBC\x91\xCC\x81x", "\xEF\xBC\x91\xCC\x81x"},
        // single-byte native codesets copy everything
        FoldCase{0, "\x82\x50\xA3\xB1", "\x82\x50\xA3\xB1"}));

struct LocaleCase {
    const char *text;
    const char *expected;  // nullptr: no number
};

class NumToLocaleC : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(NumToLocaleC, RewritesInTheCLocale) {
    const LocaleCase &c = GetParam();
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    std::unique_ptr<char, decltype(&std::free)> out(mbnumtolocale(c.text), &std::free);
    if (c.expected == nullptr) {
        EXPECT_EQ(out.get(), nullptr) << c.text;
    } else {
        ASSERT_NE(out.get(), nullptr) << c.text;
        EXPECT_STREQ(out.get(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumToLocaleC,
    ::testing::Values(LocaleCase{"$1,234.50", "1234.50"}, LocaleCase{"(1,000)", "-1000"},
                      LocaleCase{"12-", "-12"}, LocaleCase{".5", "0.5"}, LocaleCase{".", nullptr},
                      LocaleCase{"abc", nullptr}, LocaleCase{"1.2.3", nullptr}, LocaleCase{"", "0"},
                      LocaleCase{"1,234,567.5", "1234567.5"}, LocaleCase{"1.", "1"},
                      LocaleCase{"(5", "5"}, LocaleCase{"1.2,3", nullptr}));

TEST(NumToLocale, NullAndOverlongParts) {
    EXPECT_EQ(mbnumtolocale(nullptr), nullptr);
    // The number record holds 255 digits per part: more is refused rather
    // than written past the record or cut short.
    std::string ok(255, '7'), too_long(256, '7');
    std::unique_ptr<char, decltype(&std::free)> a(mbnumtolocale(ok.c_str()), &std::free);
    ASSERT_NE(a.get(), nullptr);
    EXPECT_EQ(std::string(a.get()), ok);
    EXPECT_EQ(mbnumtolocale(too_long.c_str()), nullptr);
    EXPECT_EQ(mbnumtolocale(("1." + too_long).c_str()), nullptr);
    std::string grouped;
    for (int i = 0; i < 300; ++i)
        grouped += i ? ",7" : "7";
    EXPECT_EQ(mbnumtolocale(grouped.c_str()), nullptr);
}

// Compiles the locale input name (UTF-8) into a private folder, so the test
// needs no installed system locale, and sets LC_NUMERIC to it. False when
// this machine cannot build or load it.
bool use_private_locale(const std::string &name) {
    std::string dir = ::testing::TempDir() + "mbkit-locales";
    std::string cmd = "mkdir -p '" + dir + "' && localedef -i " + name + " -f UTF-8 '" + dir + "/" +
                      name + ".UTF-8' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 &&
        std::system(("test -d '" + dir + "/" + name + ".UTF-8'").c_str()) != 0)
        return false;
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_NUMERIC, (name + ".UTF-8").c_str()) != nullptr;
}

void expect_rewrites(const std::vector<LocaleCase> &rows) {
    for (const LocaleCase &c : rows) {
        std::unique_ptr<char, decltype(&std::free)> out(mbnumtolocale(c.text), &std::free);
        ASSERT_NE(out.get(), nullptr) << c.text;
        EXPECT_STREQ(out.get(), c.expected) << c.text;
    }
}

// German: grouping 3, "." and ",".
TEST(NumToLocale, GroupsInAGermanLocale) {
    if (!use_private_locale("de_DE")) GTEST_SKIP() << "de_DE not available";
    expect_rewrites({{"1,234,567.5", "1.234.567,5"},
                     {"123", "123"},
                     {"1234", "1.234"},
                     {"-1000000", "-1.000.000"},
                     {".25", "0,25"}});
    std::setlocale(LC_NUMERIC, "C");
}

// Separators that are multibyte characters are written whole: French groups
// with U+202F, Pashto with U+066C and writes U+066B as its decimal point.
TEST(NumToLocale, WritesMultibyteSeparatorsWhole) {
    if (!use_private_locale("fr_FR")) GTEST_SKIP() << "fr_FR not available";
    expect_rewrites({{"1,234,567.5",
                      "1\xE2\x80\xAF"
                      "234\xE2\x80\xAF"
                      "567,5"},
                     {"-1000",
                      "-1\xE2\x80\xAF"
                      "000"}});
    if (!use_private_locale("ps_AF")) GTEST_SKIP() << "ps_AF not available";
    // The longest result for its input: a separator after every third digit.
    expect_rewrites({{"(999,999,999,999.25)",
                      "-999\xD9\xAC"
                      "999\xD9\xAC"
                      "999\xD9\xAC"
                      "999\xD9\xAB"
                      "25"},
                     {".5",
                      "0\xD9\xAB"
                      "5"}});
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
