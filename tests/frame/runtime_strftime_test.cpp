// strftime / wcsftime on POSIX: the C library's conversions (with %e, %k, %l),
// MSVCRT's argument checks, results that do not fit, the narrow form in the
// ANSI code page.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "frame/file_fixture.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::ScopedEnv;

// Formats one fixed time through both the narrow and the wide routine and compares text and
// returned length. Using a fixed record keeps the results independent of clock and time zone. The
// later tests reuse it to check null arguments, buffers one character short, and text outside
// ASCII under two code pages.
struct tm sample_time() {
    struct tm t {};
    t.tm_year = 124;  // 2024-03-05 07:08:09, a Tuesday
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    t.tm_wday = 2;
    // Days are counted from 0: 31 in January, 29 in the leap February and 4 before March 5 make
    // 64.
    t.tm_yday = 64;
    return t;
}

TEST(RuntimeStrftime, CLibraryConversions) {
    struct tm t = sample_time();
    struct Row {
        const char *format;
        const char *want;
    };
    const Row rows[] = {
        {"%Y-%m-%d %H:%M:%S", "2024-03-05 07:08:09"},
        {"[%e][%k][%l]", "[ 5][ 7][ 7]"},
        {"%%", "%"},
        {"%a %b", "Tue Mar"},
    };
    for (const Row &r : rows) {
        char narrow[64];
        EXPECT_EQ(win::strftime(narrow, sizeof narrow, r.format, &t), std::strlen(r.want));
        EXPECT_STREQ(narrow, r.want);
        WCHAR wide[64];
        std::u16string format = mbkit::test::to_utf16(r.format);
        // The expected texts are ASCII, so their byte count is also the count of UTF-16 units.
        EXPECT_EQ(win::wcsftime(wide, 64, format.c_str(), &t), std::strlen(r.want));
        EXPECT_EQ(mbkit::test::from_utf16(wide), r.want);
    }
}

TEST(RuntimeStrftime, ArgumentChecksAndShortBuffers) {
    struct tm t = sample_time();
    char buf[16];
    struct Row {
        char *buffer;
        const char *format;
        const struct tm *time;
    };
    // One argument is null in each row, so every check is reached on its own.
    for (const Row &r : {Row{nullptr, "%Y", &t}, Row{buf, nullptr, &t}, Row{buf, "%Y", nullptr}}) {
        errno = 0;
        EXPECT_EQ(win::strftime(r.buffer, sizeof buf, r.format, r.time), 0u);
        EXPECT_EQ(errno, EINVAL);
    }
    WCHAR wide[4];
    errno = 0;
    EXPECT_EQ(win::wcsftime(wide, 4, nullptr, &t), 0u);
    EXPECT_EQ(errno, EINVAL);

    // The 'x' fill shows that the failing call itself wrote the NUL at the start.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(win::strftime(buf, 4, "%Y", &t), 0u) << "4 digits need 5 bytes";
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(win::strftime(buf, 5, "%Y", &t), 4u);
    // An empty format also returns 0, so the return value alone does not tell it from a failure.
    EXPECT_EQ(win::strftime(buf, sizeof buf, "", &t), 0u);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(win::wcsftime(wide, 4, u"%Y", &t), 0u);
    EXPECT_EQ(wide[0], 0);
}

TEST(RuntimeStrftime, NarrowFormSpeaksTheAnsiCodePage) {
    struct tm t = sample_time();
    char buf[32];
    {
        ScopedEnv acp("MBKIT_ACP", "1252");
        // In 1252 each \xE9 is one byte: 3 for the word, 1 blank and 4 digits make 8.
        EXPECT_EQ(win::strftime(buf, sizeof buf, "\xE9t\xE9 %Y", &t), 8u);
        EXPECT_STREQ(buf, "\xE9t\xE9 2024");
    }
    {
        ScopedEnv acp("MBKIT_ACP", "65001");
        // Counted in UTF-8 bytes: 3 + 1 + 4 + 1 + 4 = 13.
        EXPECT_EQ(win::strftime(buf, sizeof buf, "\xE6\x97\xA5 %Y \xF0\x9F\x98\x80", &t), 13u);
        EXPECT_STREQ(buf, "\xE6\x97\xA5 2024 \xF0\x9F\x98\x80");
    }
    WCHAR wide[16];
    // The character beyond U+FFFF takes a surrogate pair, so 2 units and 4 digits make 6.
    EXPECT_EQ(win::wcsftime(wide, 16, u"\U0001F600%Y", &t), 6u);
    EXPECT_EQ(std::u16string(wide), u"\U0001F6002024");
}

}  // namespace
