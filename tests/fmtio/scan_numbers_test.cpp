// Numeric conversions of the scan engine: digit-table and number-parser paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fmtio/scan_guards.h"
#include "mbkit/scan.h"
#include "support/param_names.h"

namespace {

using mbkit::test::scan::LocaleGuard;
using mbkit::test::scan::scan_consumed;
using mbkit::test::scan::Utf8ModeGuard;

// Preset in the destination before each integer scan, so a failed conversion that stored anything
// would show. No row may expect this number as a parsed value.
constexpr int kUntouched = -777;

// The test passes the address of an int, so a format here must not carry a length modifier such as
// h or l, which would store through the wrong type.
struct IntRow {
    const char *locale;
    const char *text;
    const char *format;  // one int conversion
    int count;
    int value;         // kUntouched: not stored
    int32_t consumed;  // bytes the scan used
};

void PrintTo(const IntRow &r, std::ostream *os) {
    using mbkit::test::quoted;
    *os << "{" << r.locale << ", text " << quoted(r.text) << ", format " << quoted(r.format)
        << ", count " << r.count << ", value " << r.value << ", consumed " << r.consumed << "}";
}

// Some rows show which path ran. "+5" fails under %d, but "+017" under %i gives 15: the leading 0
// selects octal, whose path accepts a plus. In "09" the same 0 selects octal, the 9 is no octal
// digit, and the scan stores 0 after 1 byte. For "  +z" the sign is given back but the two blanks
// stay consumed, hence 2.
const IntRow kIntRows[] = {
    {"en_US", "12", "%d", 1, 12, 2},
    {"en_US", "  42", "%d", 1, 42, 4},
    {"en_US", "123456", "%5d", 1, 123456, 6},  // the width is ignored for numbers
    {"en_US", "-5", "%d", 1, -5, 2},
    {"en_US", "+5", "%d", 0, kUntouched, 0},  // no plus sign: nothing read
    {"en_US", "1,234", "%d", 1, 1, 1},        // grouping is never accepted
    {"en_US", "2.5", "%d", 1, 2, 1},
    {"en_US", "abc", "%d", 0, kUntouched, 0},
    {"en_US", "", "%d", 0, kUntouched, 0},
    {"en_US", "-", "%d", 0, kUntouched, 0},
    {"en_US", "4294967295", "%u", 1, -1, 10},       // narrowed to 32 bits
    {"en_US", "\xD9\xA1\xD9\xA2", "%d", 1, 12, 4},  // ARABIC-INDIC ONE, TWO
    {"de_DE", "2,5", "%d", 1, 2, 1},
    {"en_US", "0", "%i", 1, 0, 1},
    {"en_US", "017", "%i", 1, 15, 3},
    {"en_US", "0x1A", "%i", 1, 26, 4},
    {"en_US", "0X1a", "%i", 1, 26, 4},
    {"en_US", "-0x1A", "%i", 1, -26, 5},
    {"en_US", "+017", "%i", 1, 15, 4},
    {"en_US", "-12", "%i", 1, -12, 3},  // not 0: the number parser, sign included
    {"en_US", "09", "%i", 1, 0, 1},     // octal stops at 9
    {"en_US", "0x1A", "%x", 1, 0, 1},   // no 0x prefix for %x: x1A stays
    {"en_US", "ff", "%x", 1, 255, 2},
    {"en_US", "FFz", "%x", 1, 255, 2},
    {"en_US", "-ff", "%x", 1, -255, 3},
    {"en_US", "777", "%o", 1, 511, 3},
    {"en_US", "8", "%o", 0, kUntouched, 0},
    {"en_US", "-g", "%x", 0, kUntouched, 0},  // back to the mark before the sign
    {"en_US", "  +z", "%o", 0, kUntouched, 2},
};

class ScanIntTable : public ::testing::TestWithParam<IntRow> {};

TEST_P(ScanIntTable, StoresValueAndConsumesExactlyTheNumber) {
    const IntRow &row = GetParam();
    // Must be in place before the scan, since number parsing follows ICU's default locale; the
    // guard puts the old one back when the row ends.
    LocaleGuard locale(row.locale);
    int value = kUntouched;
    int32_t consumed = -1;
    EXPECT_EQ(scan_consumed(row.text, &consumed, row.format, &value), row.count);
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(consumed, row.consumed);
}

INSTANTIATE_TEST_SUITE_P(Scan, ScanIntTable, ::testing::ValuesIn(kIntRows),
                         [](const ::testing::TestParamInfo<IntRow> &row) {
                             return mbkit::test::row_name(row.index, row.param.format);
                         });

// The scan's double starts at 0, so a row expecting 0 tells a failure from a parsed zero only
// through count.
struct FloatRow {
    const char *locale;
    const char *text;
    int count;
    double value;  // 0 when not stored
    int32_t consumed;
};

void PrintTo(const FloatRow &r, std::ostream *os) {
    using mbkit::test::quoted;
    *os << "{" << r.locale << ", text " << quoted(r.text) << ", count " << r.count << ", value "
        << r.value << ", consumed " << r.consumed << "}";
}

// The pair with "2,5" shows the separator at work: de_DE reads all 3 bytes as 2.5, while en_US
// stops at the comma with 2.0 after 1 byte.
const FloatRow kFloatRows[] = {
    {"de_DE", "2,5", 1, 2.5, 3},      {"en_US", "2,5", 1, 2.0, 1},
    {"en_US", "2.5", 1, 2.5, 3},      {"en_US", "1e5", 1, 1.0, 1},  // the pattern has no exponent
    {"en_US", "-0.25x", 1, -0.25, 5}, {"en_US", "1,000.5", 1, 1.0, 1},
    {"fr_FR", "3,75", 1, 3.75, 4},    {"en_US", "x", 0, 0.0, 0},
};

class ScanFloatTable : public ::testing::TestWithParam<FloatRow> {};

TEST_P(ScanFloatTable, ReadsTheLocaleDecimalSeparator) {
    const FloatRow &row = GetParam();
    LocaleGuard locale(row.locale);
    double value = 0;
    int32_t consumed = -1;
    EXPECT_EQ(scan_consumed(row.text, &consumed, "%lf", &value), row.count);
    EXPECT_DOUBLE_EQ(value, row.value);
    EXPECT_EQ(consumed, row.consumed);
}

INSTANTIATE_TEST_SUITE_P(Scan, ScanFloatTable, ::testing::ValuesIn(kFloatRows),
                         [](const ::testing::TestParamInfo<FloatRow> &row) {
                             // The format is the same for the whole table, so the name is built
                             // from locale and text; the locale is needed because "2,5" occurs
                             // under two of them.
                             return mbkit::test::row_name(
                                 row.index, std::string(row.param.locale) + "_" + row.param.text);
                         });

TEST(ScanNumbers, ArgumentsHaveTheirCTypes) {
    LocaleGuard locale("en_US");
    short h = 0;
    long l = 0;
    unsigned long lu = 0;
    unsigned long lx = 0;
    float f = 0;
    long double ld = 0;
    void *p = nullptr;
    EXPECT_EQ(u8sscanf("70000 -5 4294967295 ffffffff 1.5 2.25 0x10", "%hd %ld %lu %lx %f %Lf %p",
                       &h, &l, &lu, &lx, &f, &ld, &p),
              7);
    // 70000 does not fit a 16-bit short; the low bits remain, 70000 - 65536 = 4464.
    EXPECT_EQ(h, static_cast<short>(70000));
    EXPECT_EQ(l, -5L);
    EXPECT_EQ(lu, 4294967295UL);
    // Eight f digits fill 32 bits. The result must stay positive even where unsigned long has 64
    // bits, so no sign may be extended into the upper half.
    EXPECT_EQ(lx, 4294967295UL);
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_EQ(ld, 2.25L);
    // Unlike %x, %p accepts the 0x prefix, so 0x10 is read whole as 16.
    EXPECT_EQ(p, reinterpret_cast<void *>(16));
}

// 2147483648 is 2 to the 31st, which sets the sign bit of a 32-bit value. The negative result is
// expected even where long has 64 bits and could hold the number.
TEST(ScanNumbers, LongIsNarrowedTo32Bits) {
    LocaleGuard locale("en_US");
    long l = 0;
    EXPECT_EQ(u8sscanf("2147483648", "%ld", &l), 1);
    EXPECT_EQ(l, -2147483648L);
}

// For %d only the consumed length is checked, as 300 digits have no meaningful int value. The same
// digits, about 7.8e299, fit a double but exceed the float range.
TEST(ScanNumbers, ThreeHundredDigits) {
    LocaleGuard locale("en_US");
    const std::string digits(300, '7');
    int value = 0;
    int32_t consumed = 0;
    EXPECT_EQ(scan_consumed(digits.c_str(), &consumed, "%d", &value), 1);
    EXPECT_EQ(consumed, 300);
    double d = 0;
    EXPECT_EQ(scan_consumed(digits.c_str(), &consumed, "%lf", &d), 1);
    EXPECT_EQ(consumed, 300);
    // Compared as a ratio because an absolute tolerance is useless at this size; the literal's
    // seven digits are themselves off by about 1e-7, within the 1e-6 allowed.
    EXPECT_NEAR(d / 7.777777e299, 1.0, 1e-6);
    unsigned x = 0;
    EXPECT_EQ(scan_consumed(digits.c_str(), &consumed, "%x", &x), 1);
    EXPECT_EQ(consumed, 300);  // wraps past 64 bits, reads every digit
    float f = 0;
    EXPECT_EQ(u8sscanf(digits.c_str(), "%f", &f), 1);
    EXPECT_TRUE(std::isinf(f));
}

TEST(ScanNumbers, SuppressedNumbersAreReadButNotCounted) {
    LocaleGuard locale("en_US");
    int a = kUntouched;
    EXPECT_EQ(u8sscanf("1 2", "%*d %d", &a), 1);
    EXPECT_EQ(a, 2);
    // The suppressed %i must still take the prefix and all digits: stopping after the 0 would
    // leave x10 in front of %d, which would then fail.
    EXPECT_EQ(u8sscanf("0x10 2", "%*i %d", &a), 1);
    EXPECT_EQ(a, 2);
}

// The mode steers the selectors, not u8sscanf itself. The German comma makes this visible, since a
// scan expecting a point would stop at 2 and leave d at 2.0.
TEST(ScanNumbers, SameResultsInBothUtf8Modes) {
    LocaleGuard locale("de_DE");
    for (bool on : {false, true}) {
        Utf8ModeGuard mode(on);
        int n = 0;
        double d = 0;
        EXPECT_EQ(u8sscanf("7 2,5", "%d %lf", &n, &d), 2) << on;
        EXPECT_EQ(n, 7);
        EXPECT_DOUBLE_EQ(d, 2.5);
    }
}

}  // namespace
