// String conversions: %s, %c and %[...] over UTF-8 input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fmtio/scan_guards.h"
#include "mbkit/scan.h"
#include "support/param_names.h"

namespace {

using mbkit::test::scan::scan_consumed;
using mbkit::test::scan::Utf8ModeGuard;

struct StringRow {
    const char *text;
    const char *format;  // one string conversion
    int count;
    std::string stored;  // bytes written, terminator included where one is written
    int32_t consumed;
};

void PrintTo(const StringRow &r, std::ostream *os) {
    using mbkit::test::quoted;
    *os << "{text " << quoted(r.text) << ", format " << quoted(r.format) << ", count " << r.count
        << ", stored " << quoted(r.stored) << ", consumed " << r.consumed << "}";
}

// "\xC3\xA9" is e-acute (2 bytes), "\xE2\x82\xAC" the euro sign (3 bytes),
// "\xF0\x9F\x98\x80" a face emoji (4 bytes).
const StringRow kStringRows[] = {
    {"abc def", "%s", 1, std::string("abc\0", 4), 3},
    {"  abc", "%s", 1, std::string("abc\0", 4), 5},
    {"", "%s", 1, std::string("\0", 1), 0},  // empty field still counts
    {"abcdef", "%3s", 1, std::string("abc\0", 4), 3},
    {"\xC3\xA9\xC3\xA8x", "%3s", 1, std::string("\xC3\xA9\0", 3), 2},  // no split character
    {"\xE2\x82\xAC\xF0\x9F\x98\x80 x", "%s", 1, std::string("\xE2\x82\xAC\xF0\x9F\x98\x80\0", 8),
     7},
    {"a\xE2\x80\x83"
     "b",
     "%s", 1, std::string("a\0", 2), 1},    // EM SPACE is whitespace
    {"\xC3\xA9", "%c", 1, "", 0},           // a two-byte character does not fit one byte
    {"\xC3\xA9", "%2c", 1, "\xC3\xA9", 2},  // no terminator for %c
    {" x", "%c", 1, " ", 1},                // %c does not skip whitespace
    {"abcd", "%3c", 1, "abc", 3},
    {"xyz", "%[abc]", 1, std::string("\0", 1), 0},
    {"abcabx", "%[abc]", 1, std::string("abcab\0", 6), 5},
    {"]a]x", "%[]a]", 1, std::string("]a]\0", 4), 3},
    {"a-c", "%[^-]", 1, std::string("a\0", 2), 1},
    {"b-a", "%[a-c]", 1, std::string("\0", 1), 0},  // no ranges: '-' is a member
    {"-a-", "%[a-c]", 1, std::string("-a-\0", 4), 3},
    {"\xC3\xA9\xC3\xA9"
     "e",
     "%[\xC3\xA9]", 1, std::string("\xC3\xA9\xC3\xA9\0", 5), 4},
    {"ab cd", "%[^\xE2\x82\xAC]", 1, std::string("ab cd\0", 6), 5},
    {"  ab", "%[ a]", 1, std::string("  a\0", 4), 3},  // %[ does not skip whitespace
    // Malformed input reads as the end: the string source stops for good.
    {"ab\xFF"
     "cd",
     "%s", 1, std::string("ab\0", 3), 5},
    {"ab\xC3", "%s", 1, std::string("ab\0", 3), 3},       // truncated sequence
    {"\xC0\x80z", "%s", 1, std::string("\0", 1), 3},      // overlong NUL
    {"\xED\xA0\x80z", "%s", 1, std::string("\0", 1), 4},  // surrogate
    {"a\xF8\x88\x80\x80\x80"
     "b",
     "%s", 1, std::string("a\0", 2), 7},  // 5-byte form
};

class ScanStringTable : public ::testing::TestWithParam<StringRow> {};

TEST_P(ScanStringTable, StoresWholeCharactersOnly) {
    const StringRow &row = GetParam();
    char out[32];
    std::memset(out, '#', sizeof out);
    int32_t consumed = -1;
    EXPECT_EQ(scan_consumed(row.text, &consumed, row.format, out), row.count);
    EXPECT_EQ(std::string(out, row.stored.size()), row.stored);
    EXPECT_EQ(out[row.stored.size()], '#') << "wrote past the field";
    EXPECT_EQ(consumed, row.consumed);
}

INSTANTIATE_TEST_SUITE_P(Scan, ScanStringTable, ::testing::ValuesIn(kStringRows),
                         [](const ::testing::TestParamInfo<StringRow> &row) {
                             return mbkit::test::row_name(row.index, row.param.format);
                         });

TEST(ScanStrings, UnterminatedSetFinishesTheScan) {
    char out[8] = "#######";
    EXPECT_EQ(u8sscanf("abc", "%[abc", out), 0);
    EXPECT_STREQ(out, "#######");
}

TEST(ScanStrings, SuppressedFieldsAreReadNotStored) {
    char out[8] = "#######";
    EXPECT_EQ(u8sscanf("ab cd", "%*s %s", out), 1);
    EXPECT_STREQ(out, "cd");
    EXPECT_EQ(u8sscanf("\xC3\xA9x", "%*2c%s", out), 1);
    EXPECT_STREQ(out, "x");
}

TEST(ScanStrings, UnicodeDigitsInTheWidth) {
    char out[8] = "#######";
    EXPECT_EQ(u8sscanf("abcdef", "%\xD9\xA3s", out), 1);  // ARABIC-INDIC DIGIT THREE
    EXPECT_STREQ(out, "abc");
}

TEST(ScanStrings, SameResultsInBothUtf8Modes) {
    for (bool on : {false, true}) {
        Utf8ModeGuard mode(on);
        char a[8] = {};
        char b[8] = {};
        EXPECT_EQ(u8sscanf("\xC3\xA9t\xC3\xA9 x", "%s %[x]", a, b), 2) << on;
        EXPECT_STREQ(a, "\xC3\xA9t\xC3\xA9");
        EXPECT_STREQ(b, "x");
    }
}

}  // namespace
