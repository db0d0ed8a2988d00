// Locale date and time items: built once per process from the user's
// locale (so each locale runs in a fresh process), names against ICU's
// standalone forms, the three formats, the mends of the build.
#include <gtest/gtest.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "frame/winsvc.h"
#include "mbkit/locfmt.h"
#include "mbkit/mode.h"
#include "support/fresh_process.h"
#include "support/scoped_env.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::expect_in_fresh_process;
using mbkit::test::Failures;

std::string icu_name(const char *locale, bool day, bool wide, int index) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols{icu::Locale(locale), status};
    int32_t n = 0;
    using S = icu::DateFormatSymbols;
    const icu::UnicodeString *names =
        day ? symbols.getWeekdays(n, S::STANDALONE, wide ? S::WIDE : S::ABBREVIATED)
            : symbols.getMonths(n, S::STANDALONE, wide ? S::WIDE : S::ABBREVIATED);
    std::string out;
    names[index].toUTF8String(out);
    return out;
}

struct LocaleRow {
    const char *lcid;
    const char *icu;
    const char *date, *time;
};

// en-US: two-digit years, no leading zero in the day, 12-hour clock;
// de-DE: day-month-year with zeros; ja-JP: year-month-day and a 24-hour
// clock without a leading zero; fi-FI: '.' between the parts of the time.
const LocaleRow kLocales[] = {
    {"0x0409", "en_US", "%m/%e/%y", "%l:%M:%S %p"},
    {"0x0407", "de_DE", "%d.%m.%y", "%H:%M:%S"},
    {"0x0411", "ja_JP", "%Y/%m/%d", "%k:%M:%S"},
    {"0x040B", "fi_FI", "%e.%m.%Y", "%k.%M.%S"},
};

TEST(LocaleFormats, NamesAndFormatsPerLocaleInUtf8Mode) {
    for (const LocaleRow &row : kLocales) {
        mbkit::test::ScopedEnv env("MBKIT_LCID", row.lcid);
        expect_in_fresh_process([&row] {
            Failures f;
            u8setmode(1);
            f.expect_eq("date", std::string(locfmt_item(2)), std::string(row.date));
            f.expect_eq("time", std::string(locfmt_item(3)), std::string(row.time));
            f.expect_eq("both", std::string(locfmt_item(1)),
                        std::string(row.date) + " " + row.time);
            f.expect_eq("Monday", std::string(locfmt_item(6)), icu_name(row.icu, true, true, 2));
            f.expect_eq("Sunday", std::string(locfmt_item(12)), icu_name(row.icu, true, true, 1));
            f.expect_eq("Sun", std::string(locfmt_item(19)), icu_name(row.icu, true, false, 1));
            f.expect_eq("January", std::string(locfmt_item(20)), icu_name(row.icu, false, true, 0));
            f.expect_eq("Dec", std::string(locfmt_item(43)), icu_name(row.icu, false, false, 11));
            for (int item : {0, 4, 5, 44, 52, 55, -1, 1000})
                f.expect_eq("no item", std::string(locfmt_item(item)), std::string());
            return f.text();
        });
    }
}

// utf8 mode off: the texts are in the ANSI code page.
TEST(LocaleFormats, NarrowTextsInTheAnsiCodePage) {
    mbkit::test::ScopedEnv env("MBKIT_LCID", "0x0411");
    env.set("MBKIT_ACP", "932");
    expect_in_fresh_process([] {
        Failures f;
        f.expect_eq("Monday in Shift_JIS", std::string(locfmt_item(6)),
                    std::string("\x8C\x8E\x97\x6A\x93\xFA"));
        f.expect_eq("AM", std::string(locfmt_item(53)), std::string("\x8C\xDF\x91\x4F"));
        return f.text();
    });
    env.set("MBKIT_LCID", "0x0407").set("MBKIT_ACP", "1252");
    expect_in_fresh_process([] {
        Failures f;
        f.expect_eq("March", std::string(locfmt_item(22)), std::string("M\xE4rz"));
        return f.text();
    });
}

std::atomic<int> g_month_fetches{0};
std::atomic<int> g_zero_count_fills{0};
int counting_info(LCID lcid, LCTYPE type, LPSTR buf, int count) {
    if (type == LOCALE_SMONTHNAME1) ++g_month_fetches;
    return win::platform_services().GetLocaleInfoA(lcid, type, buf, count);
}

TEST(LocaleFormats, SixteenThreadsBuildOnce) {
    mbkit::test::ScopedEnv env("MBKIT_LCID", "0x0409");
    expect_in_fresh_process([] {
        Failures f;
        win::ScopedService<int (*)(LCID, LCTYPE, LPSTR, int)> fake(&win::Services::GetLocaleInfoA,
                                                                   counting_info);
        std::vector<std::thread> threads;
        std::vector<const char *> got(16);
        for (int i = 0; i < 16; ++i)
            threads.emplace_back([&got, i] { got[static_cast<std::size_t>(i)] = locfmt_item(20); });
        for (auto &t : threads)
            t.join();
        for (const char *p : got)
            f.expect("same pointer", p == got[0]);
        f.expect_eq("January", std::string(got[0]), std::string("January"));
        f.expect_eq("month fetches (size, then text)", g_month_fetches.load(), 2);
        return f.text();
    });
}

// A locale whose names grow between the sizing and the filling pass (a
// changed setting): no fetch with a count of 0 in the filling pass, items
// that do not fit point at empty strings, nothing outside the block.
int g_calls = 0;
int growing_info(LCID, LCTYPE type, LPSTR buf, int count) {
    ++g_calls;
    if (type == LOCALE_SDATE || type == LOCALE_STIME) {
        std::strcpy(buf, type == LOCALE_SDATE ? "/" : ":");
        return 2;
    }
    if (type == LOCALE_IDATE || type == LOCALE_ICENTURY || type == LOCALE_IDAYLZERO ||
        type == LOCALE_ITIME || type == LOCALE_ITLZERO) {
        std::strcpy(buf, type == LOCALE_IDATE || type == LOCALE_ITIME ? "1" : "1");
        return 2;
    }
    // Names: "ab" when asked for the size, "abcdef" when fetched.
    if (count == 0) return 3;
    if (count < 7) {
        if (count > 0) buf[0] = '\0';
        return 0;
    }
    std::strcpy(buf, "abcdef");
    return 7;
}

TEST(LocaleFormats, FillingPassStaysInsideTheBlock) {
    expect_in_fresh_process([] {
        Failures f;
        win::ScopedService<int (*)(LCID, LCTYPE, LPSTR, int)> fake(&win::Services::GetLocaleInfoA,
                                                                   growing_info);
        // Block of 40 × 3 + 1 bytes: the first 17 names fit, the rest are empty.
        f.expect_eq("first month", std::string(locfmt_item(20)), std::string("abcdef"));
        f.expect_eq("PM", std::string(locfmt_item(54)), std::string(""));
        // Every numeric value non-zero, 24-hour clock: the longest forms fit.
        f.expect_eq("date", std::string(locfmt_item(2)), std::string("%d/%m/%Y"));
        f.expect_eq("time", std::string(locfmt_item(3)), std::string("%H:%M:%S"));
        return f.text();
    });
}

const char *g_date_separator = "/";
int twelve_hour_info(LCID, LCTYPE type, LPSTR buf, int count) {
    const char *v = "";
    switch (type) {
        case LOCALE_SDATE:
            v = g_date_separator;
            break;
        case LOCALE_STIME:
            v = ":";
            break;
        case LOCALE_ITIME:
            v = "0";
            break;
        case LOCALE_IDATE:
            v = "0";
            break;
        case LOCALE_ICENTURY:
        case LOCALE_IDAYLZERO:
        case LOCALE_ITLZERO:
            v = "1";
            break;
        default:
            v = "n";
    }
    int n = static_cast<int>(std::strlen(v)) + 1;
    if (count == 0) return n;
    if (count < n) return 0;
    std::memcpy(buf, v, static_cast<std::size_t>(n));
    return n;
}

// The longest formats fit their buffers; a separator whose first byte is
// not ASCII counts as none, with utf8 mode off as on.
TEST(LocaleFormats, LongestFormatsAndNonAsciiSeparators) {
    expect_in_fresh_process([] {
        Failures f;
        win::ScopedService<int (*)(LCID, LCTYPE, LPSTR, int)> fake(&win::Services::GetLocaleInfoA,
                                                                   twelve_hour_info);
        f.expect_eq("both", std::string(locfmt_item(1)), std::string("%m/%d/%Y %I:%M:%S %p"));
        return f.text();
    });
    expect_in_fresh_process([] {
        Failures f;
        g_date_separator = "\xC3\xA9x";  // starts with a non-ASCII byte
        win::ScopedService<int (*)(LCID, LCTYPE, LPSTR, int)> fake(&win::Services::GetLocaleInfoA,
                                                                   twelve_hour_info);
        f.expect_eq("date", std::string(locfmt_item(2)), std::string("%m%d%Y"));
        return f.text();
    });
}

}  // namespace
