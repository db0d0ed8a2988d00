// Number parsing: the ASCII digit loop, ICU's parser for signed and
// locale-specific text, the 32-bit narrowing of each entry point, the token
// limits of the end pointer, and the runtime routines with utf8 mode off.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <string>

#include "fmtio/numparse.h"
#include "fmtio/print_guards.h"
#include "mbkit/numparse.h"

namespace {

using mbkit::test::DefaultLocaleGuard;
using mbkit::test::Utf8ModeGuard;

enum class Fn { kStrtol, kStrtoul, kAtoi, kAtol };

// One call and its expected outcome. The base has no effect for kAtoi and kAtol, which take none.
struct IntCase {
    const char *locale;
    Fn fn;
    // An owned string, so the 300-digit constant can be used and the end pointer can be measured
    // against the same storage.
    std::string text;
    int base;
    // Wide enough for both the signed minimum -2147483648 and the unsigned maximum 4294967295.
    long long want;
    long end;  // offset of the end pointer; -1 where the function has none
    bool erange;
};

// Calls the entry point a case names and widens its result to one type. kAtoi and kAtol leave the
// end pointer alone, so their cases must have -1 as the end offset.
long long call(const IntCase &c, char **end) {
    switch (c.fn) {
        case Fn::kStrtol:
            return u8strtol(c.text.c_str(), end, c.base);
        case Fn::kStrtoul:
            return static_cast<long long>(u8strtoul(c.text.c_str(), end, c.base));
        case Fn::kAtoi:
            return u8atoi(c.text.c_str());
        case Fn::kAtol:
            return u8atol(c.text.c_str());
    }
    // Not reached for the four enumerators; it gives the function a value on every path.
    return 0;
}

// Runs one case under its own default locale. The UTF-8 mode is not touched here and must be set
// by the calling test.
void run(const IntCase &c) {
    DefaultLocaleGuard locale(c.locale);
    char *end = nullptr;
    // Successful conversions do not reset errno, so a leftover ERANGE from the previous case would
    // be taken for this one's.
    errno = 0;
    long long got = call(c, &end);
    // Saved right after the call, because building the trace text allocates memory and may change
    // errno.
    int error = errno;
    std::string trace = std::string(c.locale) + " '" + c.text + "' base " + std::to_string(c.base);
    EXPECT_EQ(got, c.want) << trace;
    EXPECT_EQ(error == ERANGE, c.erange) << trace;
    if (c.end >= 0) {
        // The offset is in bytes: a minus sign and two Arabic-Indic digits of two bytes each end
        // at 5.
        EXPECT_EQ(end - c.text.c_str(), c.end) << trace;
    }
}

// Far too long for any integer type used here, yet still a finite double, about 7.8e299.
const std::string k300Digits(300, '7');

// The first character decides the path. An ASCII digit goes to the digit loop, which stops at the
// comma of 1,234 and returns 1; a leading minus goes to ICU, which accepts grouping and returns
// -1234 for -1,234.
TEST(NumParse, IntegersInUtf8Mode) {
    Utf8ModeGuard mode(true);
    // Where a row expects the low 32 bits, the value wraps modulo 4294967296: 3000000000 -
    // 4294967296 is -1294967296, and -4294967297 leaves 4294967295. The saturating rows give the
    // nearest limit with ERANGE instead.
    const IntCase cases[] = {
        {"en_US", Fn::kStrtol, "12abc", 10, 12, 2, false},
        {"en_US", Fn::kStrtol, "-12abc", 10, -12, 3, false},
        {"en_US", Fn::kStrtol, "1,234", 10, 1, 1, false},  // ASCII digit first: digit loop
        {"en_US", Fn::kStrtol, "-1,234", 10, -1234, 6, false},
        {"de_DE", Fn::kStrtol, "-1.234", 10, -1234, 6, false},
        {"de_DE", Fn::kStrtol, "-1,5", 10, -1, 2, false},
        {"en_US", Fn::kStrtol, "-ff", 16, 0, 0, false},  // the digit loop knows no sign
        {"en_US", Fn::kStrtol, "0x1f", 0, 31, 4, false},
        {"en_US", Fn::kStrtol, "0X1F", 16, 31, 4, false},
        {"en_US", Fn::kStrtol, "017", 0, 15, 3, false},
        {"en_US", Fn::kStrtol, "0", 0, 0, 1, false},
        {"en_US", Fn::kStrtol, "z", 36, 35, 1, false},
        {"en_US", Fn::kStrtol, "12", 37, 0, 0, false},  // base above 36: no errno
        {"en_US", Fn::kStrtol, "12", -3, 0, 0, false},
        {"en_US", Fn::kStrtol, "3000000000", 10, 2147483647, 10, true},
        {"en_US", Fn::kStrtol, "-3000000000", 10, -2147483648LL, 11, true},
        {"en_US", Fn::kStrtol, " \t 42", 10, 42, 5, false},
        {"en_US", Fn::kStrtol, " \t ", 10, 0, 3, false},  // no digits: end past the spaces
        {"en_US", Fn::kStrtol, "", 10, 0, 0, false},
        {"en_US", Fn::kStrtol, "-12 34", 10, -12, 3, false},
        {"en_US", Fn::kStrtol, "-12\\34", 10, -12, 3, false},             // the token stops at '\'
        {"en_US", Fn::kStrtol, "-\xD9\xA1\xD9\xA2x", 10, -12, 5, false},  // Arabic-Indic digits
        {"en_US", Fn::kStrtol, "\xD9\xA1\xD9\xA2", 10, 12, 4, false},
        {"en_US", Fn::kStrtol, "-abc", 10, 0, 0, false},
        {"en_US", Fn::kStrtol, k300Digits, 10, 2147483647, 300, true},  // saturates
        {"en_US", Fn::kStrtol, "-" + k300Digits, 10, -2147483648LL, 0, true},
        {"en_US", Fn::kStrtoul, "-1", 10, 4294967295LL, 2, false},
        {"en_US", Fn::kStrtoul, "4294967295", 10, 4294967295LL, 10, false},
        {"en_US", Fn::kStrtoul, "4294967296", 10, 4294967295LL, 10, true},
        {"en_US", Fn::kStrtoul, "-4294967297", 10, 4294967295LL, 11, false},  // low 32 bits
        {"en_US", Fn::kStrtoul, "ffffffff", 16, 4294967295LL, 8, false},
        {"en_US", Fn::kAtoi, "3000000000", 10, -1294967296LL, -1, false},  // low 32 bits
        {"en_US", Fn::kAtoi, "  -17x", 10, -17, -1, false},
        {"en_US", Fn::kAtol, "3000000000", 10, 2147483647, -1, true},
        {"en_US", Fn::kAtol, "-2147483648", 10, -2147483648LL, -1, false},
    };
    for (const IntCase &c : cases)
        run(c);
}

// The same entry points without ICU. A large negative number given to u8strtoul now saturates with
// ERANGE, where UTF-8 mode keeps the low 32 bits and reports no error.
TEST(NumParse, IntegersWithUtf8ModeOff) {
    Utf8ModeGuard mode(false);
    // The runtime's routines with a 32-bit long.
    const IntCase cases[] = {
        {"de_DE", Fn::kStrtol, "  -12abc", 10, -12, 5, false},
        {"en_US", Fn::kStrtol, "3000000000", 10, 2147483647, 10, true},
        {"en_US", Fn::kStrtol, "-3000000000", 10, -2147483648LL, 11, true},
        {"en_US", Fn::kStrtol, "0x1f", 0, 31, 4, false},
        {"en_US", Fn::kStrtoul, "-1", 10, 4294967295LL, 2, false},
        {"en_US", Fn::kStrtoul, "4294967296", 10, 4294967295LL, 10, true},
        {"en_US", Fn::kStrtoul, "-4294967296", 10, 4294967295LL, 11, true},
        {"en_US", Fn::kAtoi, "12abc", 10, 12, -1, false},
        {"en_US", Fn::kAtol, k300Digits, 10, 2147483647, -1, true},
    };
    for (const IntCase &c : cases)
        run(c);
}

// Unlike IntCase, each row carries its own mode, so both parsers share one table.
struct DoubleCase {
    const char *locale;
    bool utf8;
    std::string text;
    double want;
    long end;
};

TEST(NumParse, Doubles) {
    // The locale's decimal separator decides how far the parser gets: "2,5" is 2.5 with end 3 in
    // de_DE, but in en_US it stops at the comma with 2 and end 1.
    const DoubleCase cases[] = {
        {"en_US", true, "2,5", 2, 1},
        {"de_DE", true, "2,5", 2.5, 3},
        {"en_US", true, "1,000.5", 1, 1},  // grouping is not accepted
        {"de_DE", true, "1.000,5", 1, 1},
        {"en_US", true, "  -1.5 x", -1.5, 6},
        {"en_US", true, "1.5\\2", 1.5, 3},
        {"en_US", true, "", 0, 0},
        {"en_US", true, "   ", 0, 3},
        {"en_US", true, "abc", 0, 0},
        {"en_US", true, "\xD9\xA1.\xD9\xA5", 1.5, 5},
        {"en_US", true, k300Digits, 7.777777777777777e299, 300},
        {"en_US", false, "2.5x", 2.5, 3},
        {"de_DE", false, "2,5", 2, 1},  // the runtime keeps the C locale's point
    };
    for (const DoubleCase &c : cases) {
        // Both guards live for one iteration, so no row inherits the mode or locale of the row
        // before.
        Utf8ModeGuard mode(c.utf8);
        DefaultLocaleGuard locale(c.locale);
        std::string trace = std::string(c.locale) + (c.utf8 ? " on '" : " off '") + c.text + "'";
        char *end = nullptr;
        double got = u8strtod(c.text.c_str(), &end);
        EXPECT_DOUBLE_EQ(got, c.want) << trace;
        EXPECT_EQ(end - c.text.c_str(), c.end) << trace;
        // u8atof has no end pointer but must give the same value for the same text.
        EXPECT_DOUBLE_EQ(u8atof(c.text.c_str()), c.want) << trace;
    }
}

TEST(NumParse, NullTextGivesZero) {
    for (bool utf8 : {true, false}) {
        Utf8ModeGuard mode(utf8);
        // An address that cannot belong to any text serves as a marker: with null text the end
        // pointer must be left exactly as it was.
        char *end = reinterpret_cast<char *>(&mode);
        EXPECT_EQ(u8strtol(nullptr, &end, 10), 0);
        EXPECT_EQ(end, reinterpret_cast<char *>(&mode));
        EXPECT_EQ(u8atoi(nullptr), 0);
        // Here the end pointer is null as well, so neither argument may be dereferenced.
        EXPECT_EQ(u8strtod(nullptr, nullptr), 0.0);
    }
}

TEST(NumParse, UnitsToBytes) {
    // a, e-acute (2 bytes), U+1F600 (4 bytes, two units), b
    const char *text =
        "a\xC3\xA9\xF0\x9F\x98\x80"
        "b";
    // Units are UTF-16 units: the first two characters take one each and U+1F600 takes two, so 4
    // units cover 1 + 2 + 4 = 7 bytes. Asking for 9 units stops at the end of the text, after 8
    // bytes.
    const struct {
        int units;
        int bytes;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {4, 7}, {5, 8}, {9, 8}};
    for (const auto &c : cases)
        EXPECT_EQ(mbkit::fmtio::fmt_units_to_bytes(text, c.units), c.bytes) << c.units;
    // A sequence cut short by the terminator ends there.
    EXPECT_EQ(mbkit::fmtio::fmt_units_to_bytes("\xE2\x82", 5), 2);
    // C1 can never begin a well-formed sequence, so it counts as one unit of one byte and does not
    // take the following 81 with it.
    EXPECT_EQ(mbkit::fmtio::fmt_units_to_bytes("\xC1\x81", 1), 1);  // C1 stands alone
}

}  // namespace
