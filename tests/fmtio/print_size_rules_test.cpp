// The size rules of the bounded entry points, with utf8 mode on (the engine)
// and off (the runtime with MSVCRT meanings): result, bytes stored, where a
// NUL goes, and that nothing beyond is touched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fmtio/print_guards.h"
#include "frame/winsvc.h"
#include "mbkit/print.h"

namespace {

using mbkit::test::DefaultLocaleGuard;
using mbkit::test::NativeCodeset;
using mbkit::test::Utf8ModeGuard;

using BoundedPrint = int (*)(char *, size_t, const char *, ...);

struct SizeCase {
    const char *name;
    BoundedPrint print;
    bool utf8;
    std::size_t size;
    int result;
    std::string stored;  // the buffer's first bytes; every later byte stays '#'
};

const std::string kOut = "0123456789ABCDE";  // 15 bytes

std::string head(std::size_t n) {
    return kOut.substr(0, n);
}
std::string nul() {
    return std::string(1, '\0');
}

TEST(PrintSizeRules, BoundedEntryPointsInBothModes) {
    const SizeCase cases[] = {
        // u8snprintf: capacity size - 1, always terminated inside the buffer.
        {"u8snprintf", u8snprintf, true, 10, 15, head(9) + nul()},
        {"u8snprintf", u8snprintf, true, 15, 15, head(14) + nul()},
        {"u8snprintf", u8snprintf, true, 16, 15, kOut + nul()},
        {"u8snprintf", u8snprintf, true, 0, 15, ""},  // only measures
        {"u8snprintf", u8snprintf, true, 2147483647, -1, ""},
        {"u8snprintf", u8snprintf, false, 10, -1, head(9) + nul()},
        {"u8snprintf", u8snprintf, false, 15, -1, head(14) + nul()},
        {"u8snprintf", u8snprintf, false, 16, 15, kOut + nul()},
        {"u8snprintf", u8snprintf, false, 0, -1, ""},
        {"u8snprintf", u8snprintf, false, 2147483647, -1, ""},
        // u8_snprintf: capacity size, terminated only when room is left.
        {"u8_snprintf", u8_snprintf, true, 10, 15, head(10)},
        {"u8_snprintf", u8_snprintf, true, 15, 15, kOut},
        {"u8_snprintf", u8_snprintf, true, 16, 15, kOut + nul()},
        {"u8_snprintf", u8_snprintf, true, 0, -1, ""},
        {"u8_snprintf", u8_snprintf, false, 10, -1, head(10)},
        {"u8_snprintf", u8_snprintf, false, 15, 15, kOut},
        {"u8_snprintf", u8_snprintf, false, 16, 15, kOut + nul()},
        {"u8_snprintf", u8_snprintf, false, 0, -1, ""},
        // u8_snprintf_fit: -1 in utf8 mode whenever the output does not fit
        // with its terminator.
        {"u8_snprintf_fit", u8_snprintf_fit, true, 10, -1, head(10)},
        {"u8_snprintf_fit", u8_snprintf_fit, true, 15, -1, kOut},
        {"u8_snprintf_fit", u8_snprintf_fit, true, 16, 15, kOut + nul()},
        {"u8_snprintf_fit", u8_snprintf_fit, true, 0, -1, ""},
        {"u8_snprintf_fit", u8_snprintf_fit, false, 10, -1, head(10)},
        {"u8_snprintf_fit", u8_snprintf_fit, false, 15, 15, kOut},
        {"u8_snprintf_fit", u8_snprintf_fit, false, 16, 15, kOut + nul()},
    };
    NativeCodeset native(mbkit::codeset::kUtf8Id);
    for (const SizeCase &c : cases) {
        Utf8ModeGuard mode(c.utf8);
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        std::string trace =
            std::string(c.name) + (c.utf8 ? " on" : " off") + " size " + std::to_string(c.size);
        // The size is the caller's word; a huge one must be refused unread.
        EXPECT_EQ(c.print(buffer, c.size, "%s", kOut.c_str()), c.result) << trace;
        EXPECT_EQ(std::string(buffer, c.stored.size()), c.stored) << trace;
        for (std::size_t i = c.stored.size(); i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], '#') << trace << " byte " << i;
    }
}

TEST(PrintSizeRules, MeasuringWithANullBuffer) {
    NativeCodeset native(mbkit::codeset::kUtf8Id);
    Utf8ModeGuard mode(true);
    EXPECT_EQ(u8snprintf(nullptr, 0, "%s-%d", "abc", 42), 6);
    EXPECT_EQ(u8_snprintf(nullptr, 0, "x"), -1);
    EXPECT_EQ(u8snprintf(nullptr, 5, "x"), -1);
}

TEST(PrintSizeRules, UnboundedSprintfInBothModes) {
    NativeCodeset native(mbkit::codeset::kUtf8Id);
    DefaultLocaleGuard locale("en_US");
    for (bool utf8 : {true, false}) {
        Utf8ModeGuard mode(utf8);
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(u8sprintf(buffer, "%s|%d", "ab", -3), 5);
        EXPECT_EQ(std::string(buffer, 6), std::string("ab|-3\0", 6));
        EXPECT_EQ(buffer[6], '#');
    }
}

// With utf8 mode off the runtime's formatter runs: a '.' decimal point and
// its own conversions, whatever ICU's default locale says.
TEST(PrintSizeRules, ModeOffHandsOverToTheRuntime) {
    Utf8ModeGuard mode(false);
    DefaultLocaleGuard locale("de_DE");
    char buffer[32];
    EXPECT_EQ(u8snprintf(buffer, sizeof buffer, "%.1f|%5.2s|%zu", 2.5, "abc", size_t{7}), 11);
    EXPECT_STREQ(buffer, "2.5|   ab|7");
}

std::size_t g_seen_count = 0;

int fake_vsnprintf(char *buffer, std::size_t count, const char *, va_list) {
    g_seen_count = count;
    if (count != 0) std::memset(buffer, 'z', count);
    return -1;
}

// With utf8 mode off the bounded entry points hand over to the runtime's
// _vsnprintf: u8_vsnprintf and u8_vsnprintf_fit with the caller's size,
// u8vsnprintf with one byte less, which it then terminates itself.
TEST(PrintSizeRules, ModeOffPassesTheSizeToTheRuntime) {
    Utf8ModeGuard mode(false);
    mbkit::win::ScopedService fake(&mbkit::win::Services::_vsnprintf, fake_vsnprintf);
    char buffer[8];
    EXPECT_EQ(u8_snprintf(buffer, 8, "x"), -1);
    EXPECT_EQ(g_seen_count, 8u);
    EXPECT_EQ(u8_snprintf_fit(buffer, 6, "x"), -1);
    EXPECT_EQ(g_seen_count, 6u);
    EXPECT_EQ(u8snprintf(buffer, 8, "x"), -1);
    EXPECT_EQ(g_seen_count, 7u);
    EXPECT_EQ(std::string(buffer, 8), std::string("zzzzzzz\0", 8));
}

}  // namespace
