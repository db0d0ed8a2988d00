// The number formatters kept per thread and locale: a changed default locale
// is noticed (also by threads that already keep formatters, and after more
// locales than a thread keeps), one conversion's settings never reach the
// next, and the formatter-free paths cover the locales they were built for.
#include <gtest/gtest.h>

#include <barrier>
#include <cstdarg>
#include <string>
#include <thread>
#include <vector>

#include "fmtio/number_cache.h"
#include "fmtio/print_guards.h"
#include "mbkit/print.h"
#include "mbkit/scan.h"

namespace {

using mbkit::test::DefaultLocaleGuard;
using mbkit::test::NativeCodeset;
using mbkit::test::Utf8ModeGuard;

std::string F(const char *format, ...) {
    char buffer[512];
    va_list ap;
    va_start(ap, format);
    u8vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    return buffer;
}

struct Utf8Native {
    Utf8ModeGuard mode{true};
    NativeCodeset native{mbkit::codeset::kUtf8Id};
};

// What each locale writes for 2.5 and -1234.5 and reads from "2,5".
struct LocaleCase {
    const char *locale;
    const char *printed;  // "%.1f|%e"
    double scanned;       // "%lf" on "2,5"
};
constexpr LocaleCase kLocaleCases[] = {
    {"en_US", "2.5|-1.2345E3", 2.0},
    {"de_DE", "2,5|-1,2345E3", 2.5},
    {"fr_FR", "2,5|-1,2345E3", 2.5},
    {"ja_JP", "2.5|-1.2345E3", 2.0},
    {"ar_EG",
     "\xD9\xA2\xD9\xAB\xD9\xA5|\xD8\x9C-\xD9\xA1\xD9\xAB\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5"
     "\xD8\xA7\xD8\xB3\xD9\xA3",
     2.0},
    {"it_IT", "2,5|-1,2345E3", 2.5},
};

void expect_locale(const LocaleCase &c) {
    EXPECT_EQ(F("%.1f|%e", 2.5, -1234.5), c.printed) << c.locale;
    double value = 0;
    EXPECT_EQ(u8sscanf("2,5", "%lf", &value), 1) << c.locale;
    EXPECT_EQ(value, c.scanned) << c.locale;
}

TEST(NumberCache, FollowsTheDefaultLocaleBeyondWhatAThreadKeeps) {
    Utf8Native settings;
    DefaultLocaleGuard locale("en_US");
    // Six locales, twice round: more than one thread keeps at a time.
    for (int round = 0; round < 2; ++round) {
        for (const LocaleCase &c : kLocaleCases) {
            DefaultLocaleGuard::set(icu::Locale(c.locale));
            expect_locale(c);
        }
    }
}

TEST(NumberCache, ThreadsThatKeepFormattersNoticeALocaleChange) {
    Utf8Native settings;
    DefaultLocaleGuard locale("en_US");
    constexpr int kThreads = 4;
    std::barrier sync(kThreads + 1);
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (const LocaleCase *c : {&kLocaleCases[0], &kLocaleCases[1], &kLocaleCases[4]}) {
                sync.arrive_and_wait();  // the main thread has set c's locale
                for (int i = 0; i < 50; ++i) {
                    double value = 0;
                    if (F("%.1f|%e", 2.5, -1234.5) != c->printed) ++wrong[t];
                    if (u8sscanf("2,5", "%lf", &value) != 1 || value != c->scanned) ++wrong[t];
                }
                sync.arrive_and_wait();  // done with this locale
            }
        });
    }
    for (const char *name : {"en_US", "de_DE", "ar_EG"}) {
        DefaultLocaleGuard::set(icu::Locale(name));
        sync.arrive_and_wait();
        sync.arrive_and_wait();
    }
    for (auto &thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST(NumberCache, SettingsDoNotLeakBetweenConversions) {
    Utf8Native settings;
    DefaultLocaleGuard locale("en_US");
    // Precisions past what the formatter-free path covers use the kept
    // formatters, reconfigured between conversions of one call.
    const std::string zeros70(70, '0');
    EXPECT_EQ(F("%.70f|%.2f|%f|%.70e|%e", 1.5, 1.5, 1.5, 1.5, 1.5),
              "1.5" + zeros70.substr(1) + "|1.50|1.5|1.5" + zeros70.substr(1) + "E0|1.5E0");
    EXPECT_EQ(F("%.70f", 1.5), "1.5" + zeros70.substr(1));
    EXPECT_EQ(F("%f", 1.5), "1.5");

    // The integer-only and the floating-point parser alternate in one call;
    // %n shows how much each took.
    int first = 0, second = 0, end = 0;
    double real = 0;
    EXPECT_EQ(u8sscanf("7|2.5|7.5", "%d|%lf|%d%n", &first, &real, &second, &end), 3);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(second, 7);
    EXPECT_EQ(end, 7);  // "7.5" gives only its integer digits
}

TEST(NumberCache, FormatterFreePathsCoverTheCheckedLocales) {
    for (const char *name : {"en_US", "de_DE", "fr_FR", "ja_JP", "ar_EG"}) {
        DefaultLocaleGuard locale(name);
        mbkit::fmtio::LocaleNumbers *numbers = mbkit::fmtio::thread_locale_numbers();
        ASSERT_NE(numbers, nullptr) << name;
        EXPECT_STREQ(numbers->name(), icu::Locale(name).getName());
        EXPECT_NE(numbers->float_symbols(), nullptr) << name;
        EXPECT_TRUE(numbers->plain_digits_parse()) << name;
    }
}

}  // namespace
