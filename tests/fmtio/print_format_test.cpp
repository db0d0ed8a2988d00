// Conversions, flags, widths, precisions and modifiers of the print engine
// (utf8 mode on, UTF-8 native codeset, English default locale).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "fmtio/print_guards.h"
#include "mbkit/print.h"

namespace {

using mbkit::test::Utf8English;

// Formats values through the bounded print functions and compares the text, the returned length
// and the stored counts with expected ones. In the table tests ROW calls F while the row list is
// being built and check only compares finished strings, so the Utf8English guard has to be
// constructed before the list. F also compares the returned length with the bytes up to the first
// NUL, which holds only for output under 512 bytes with no NUL inside. Tests of cuts, huge widths
// and null buffers or formats call the print functions directly.
std::string F(const char *format, ...) {
    char buffer[512];
    va_list ap;
    va_start(ap, format);
    int r = u8vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    EXPECT_EQ(r, static_cast<int>(std::string(buffer).size())) << format;
    return buffer;
}

// format holds the source text of the whole argument list, not just the format string, so a
// failure message shows the values too.
struct Row {
    const char *format;
    std::string got;
    std::string want;
};

// want comes first because the format and its arguments must form the variadic tail, which is used
// twice: stringised for the message and passed to F.
#define ROW(want, ...)                     \
    Row {                                  \
#__VA_ARGS__, F(__VA_ARGS__), want \
    }

void check(const std::vector<Row> &rows) {
    for (const Row &row : rows)
        EXPECT_EQ(row.got, row.want) << row.format;
}

TEST(PrintFormat, IntegerFlagsWidthsPrecisions) {
    Utf8English settings;
    // Width counts sign, prefix and precision zeros. "%+7.4i" with 12 gives 0012, the sign makes
    // five characters, and two spaces fill up to 7.
    check({
        ROW("-0042", "%05d", -42),
        ROW("42   ", "%-05d", 42),
        ROW("00000005", "%08.3d", 5),  // '0' fills after the precision's zeros too
        ROW("0x00ff", "%#06x", 255),
        ROW("+5", "%+u", 5),
        ROW("+ff", "%+x", 255),
        ROW("0xff", "%#+x", 255),  // the prefix drops the sign
        ROW("0x0", "%#x", 0),
        ROW("0XFF", "%#X", 255),
        ROW("10", "%#o", 8),  // no octal prefix
        ROW("0", "%.0d", 0),
        ROW(" 5", "% d", 5),
        ROW("+5", "% +d", 5),
        ROW("+5", "%+ d", 5),
        ROW(" ff", "% x", 255),
        ROW("   -3", "%5d", -3),
        ROW("ff   |", "%-5x|", 255),
        ROW("   7", "%*d", 4, 7),
        ROW("7   |", "%*d|", -4, 7),  // negative '*' width left-justifies
        ROW("007", "%.*d", 3, 7),
        ROW("7", "%.*d", -1, 7),
        ROW("7", "%.-3d", 7),
        ROW("7", "%.d", 7),
        ROW("-2147483648", "%d", INT_MIN),
        ROW("ABCDEF", "%X", 0xabcdef),
        ROW("17", "%o", 15),
        ROW("  +0012", "%+7.4i", 12),
    });
}

TEST(PrintFormat, LengthModifiersAndPointers) {
    Utf8English settings;
    // h keeps the low 16 bits, so 65535 reads back as -1 under %hd; %ld keeps the low 32, so
    // 4294967298 (2^32 + 2) prints 2.
    check({
        ROW("-1", "%hd", 65535),
        ROW("65535", "%hu", -1),
        ROW("ffff", "%hx", 0x12ffff),
        ROW("-9223372036854775808", "%lld", LLONG_MIN),
        ROW("18446744073709551615", "%llu", -1LL),
        ROW("ffffffffffffffff", "%llx", -1LL),
        ROW("4294967295", "%u", -1),
        ROW("4294967295", "%lu", -1L),  // a long, narrowed to 32 bits
        ROW("2", "%ld", 4294967298L),
        ROW("0x1234", "%p", reinterpret_cast<void *>(0x1234)),
        // A pointer keeps all 64 bits.
        ROW("0x123456789abc", "%p", reinterpret_cast<void *>(0x123456789abcULL)),
        ROW("  0x1f", "%6p", reinterpret_cast<void *>(0x1f)),
        ROW("0x1f", "%+p", reinterpret_cast<void *>(0x1f)),
    });
}

TEST(PrintFormat, Strings) {
    Utf8English settings;
    const char *null_text = nullptr;
    // Quotes count towards the width: 'ab' takes four bytes, so "%'5s" adds one space. A precision
    // of 2 on the three-byte text covers only half of its second character, so just "a" remains
    // and a width of 5 needs four spaces.
    check({
        ROW("(null)", "%s", null_text), ROW("'NULL'", "%'s", null_text), ROW(" 'ab'", "%'5s", "ab"),
        ROW("'ab'  |", "%-'6s|", "ab"),
        ROW("a", "%.2s", "a\xC3\xA9"),       // a cut never splits the two-byte character
        ROW("    a", "%5.2s", "a\xC3\xA9"),  // width counts bytes written
        ROW("a\xC3\xA9", "%.3s", "a\xC3\xA9"), ROW("000ab", "%05s", "ab"),
        ROW("ab000", "%-05s", "ab"), ROW("    %", "%5%"), ROW("'%'", "%'%"), ROW("", "%c", 0),
        ROW("x", "%c", 'x'), ROW("x   |", "%-4c|", 'x'), ROW("'x'", "%'c", 'x'),
        ROW("", "%.0s", "abc"), ROW("   ", "%3s", ""),
        ROW("e\xCC\x81", "%.3s", "e\xCC\x81x"),  // a byte cut may stop between code points
    });
}

TEST(PrintFormat, SuppressUnknownAndCutDirectives) {
    Utf8English settings;
    int untouched = 77;
    check({
        ROW("ab", "a%!db", 5),
        ROW("2", "%!d%d", 1, 2),
        ROW("y", "%!s%s", "x", "y"),
        ROW("3", "%!f%d", 1.5, 3),
        ROW("3", "%!n%d", &untouched, 3),
        ROW("", "%!%"),
        ROW("f", "%Lf", 1.5),  // L is taken as the conversion letter
        ROW("d", "%hhd", 5),
        ROW("d", "%zd", 5),
        ROW("64d", "%I64d", 5),
        ROW("ab", "ab%y"),
        ROW("ab", "ab%"),
        ROW("ab", "ab%-5"),
        ROW("ab", "ab%5.3l"),
        ROW("ab", "ab%'#+ 0!"),
        ROW("", "%*", 5),
        ROW("", "%.*", 5),
        ROW("100%", "100%%"),
    });
    EXPECT_EQ(untouched, 77);
}

// A directive starts only where mbstrcspn finds '%': on a character
// boundary before any invalid character of the native codeset.
TEST(PrintFormat, DirectivesStartOnCharacterBoundaries) {
    Utf8English settings;
    check({
        ROW("\xFF%d", "\xFF%d", 5),  // the walk ends at the invalid byte: all text
        // A letter that begins a multibyte character is unknown and
        // consumes the whole character (here a combining mark).
        ROW("ad|5",
            "a%\xCC\x81"
            "d|%d",
            5),
        ROW("x", "%\xE2\x82\xACx"),
        ROW("\xC3\xA9|5|\xE2\x82\xAC", "\xC3\xA9|%d|\xE2\x82\xAC", 5),
        ROW("50%", "%d%%", 50),
    });
    {
        mbkit::test::NativeCodeset western{mbkit::codeset::kWesternId};
        check(
            {ROW("\xFF"
                 "5",
                 "\xFF%d", 5)});  // single-byte: the byte search
    }
    {
        mbkit::test::NativeCodeset sjis{mbkit::codeset::kShiftJisId};
        check(
            {ROW("\x82\xA0"
                 "5\xFF",
                 "\x82\xA0%d\xFF", 5)});
    }
}

TEST(PrintFormat, CountStoresTheRunningTotalByModifier) {
    Utf8English settings;
    // Starting at -1 sets every bit, so a store narrower than the variable would leave high bits
    // behind and miss the expected count.
    int n = -1;
    short h = -1;
    long l = -1;
    long long ll = -1;
    // The totals run 3 after "abc", 8 after the five-wide number, 9 after the bar and 11 after
    // "xy".
    EXPECT_EQ(F("abc%n%5d%hn|%ln%s%lln", &n, 1, &h, &l, "xy", &ll), "abc    1|xy");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(l, 9);
    EXPECT_EQ(ll, 11);
}

TEST(PrintFormat, CountAfterACutStoresTheFullLength) {
    Utf8English settings;
    char buffer[4];
    int n = -1;
    EXPECT_EQ(u8snprintf(buffer, sizeof buffer, "abcdefgh%n", &n), 8);
    EXPECT_EQ(n, 8);
    EXPECT_STREQ(buffer, "abc");
}

TEST(PrintFormat, OversizedWidthsAndPrecisionsClampEachSegment) {
    Utf8English settings;
    struct Case {
        const char *format;
        int arg;
        int length;
    } cases[] = {
        {"%32767d", 5, 32767},       {"%32768d", 5, 32768},  // the pad stops at 32767 characters
        {"%40000d", 5, 32768},       {"%99999999999999999999d", 5, 32768},  // digits saturate
        {"%.40000d", 5, 32768},       // zero fill stops at 32767
        {"%040000d", -5, 32769},      // sign, fill, digit
        {"%40000.40000x", 5, 40000},  // fill 32767 + digit, then 7232 spaces
    };
    // A null buffer of size 0 only measures, so these lengths need no storage.
    for (const Case &c : cases)
        EXPECT_EQ(u8snprintf(nullptr, 0, c.format, c.arg), c.length) << c.format;
    EXPECT_EQ(u8snprintf(nullptr, 0, "%40000s", "ab"), 32767 + 2);
    // A string precision is an upper limit and never pads, so a huge one leaves both bytes as they
    // are.
    EXPECT_EQ(u8snprintf(nullptr, 0, "%.40000s", "ab"), 2);
    // INT_MIN cannot be negated within int, yet as a left-justifying width it must still reach the
    // pad limit: one digit plus 32767 spaces.
    EXPECT_EQ(u8snprintf(nullptr, 0, "%*d", INT_MIN, 5), 32768);
    // The 3 is the length of "1.5": %f without a precision does not pad to six decimals here.
    EXPECT_EQ(u8snprintf(nullptr, 0, "%*f", 50000, 1.5), 32767 + 3);

    // The padding reaches the buffer in full and nothing beyond it.
    std::vector<char> buffer(40000, '#');
    // One digit and 32766 spaces fill the field, putting the bar at index 32767 and the NUL at
    // 32768; the '#' after it shows where writing stopped.
    EXPECT_EQ(u8snprintf(buffer.data(), buffer.size(), "%-32767d|", 7), 32768);
    EXPECT_EQ(buffer[0], '7');
    EXPECT_EQ(buffer[32766], ' ');
    EXPECT_EQ(buffer[32767], '|');
    EXPECT_EQ(buffer[32768], '\0');
    EXPECT_EQ(buffer[32769], '#');
}

TEST(PrintFormat, EmptyFormatAndNullArguments) {
    Utf8English settings;
    // The old text makes the NUL at index 0 proof that an empty format still terminates the
    // buffer.
    char buffer[4] = "xyz";
    EXPECT_EQ(u8snprintf(buffer, sizeof buffer, ""), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(u8snprintf(buffer, sizeof buffer, nullptr), -1);
    EXPECT_EQ(u8sprintf(nullptr, "x"), -1);
    EXPECT_EQ(u8fprintf(nullptr, "x"), -1);
}

}  // namespace
