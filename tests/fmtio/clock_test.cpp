// 32-bit clock and calendar wrappers over the runtime's 64-bit time functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "frame/winsvc.h"
#include "mbkit/clock.h"
#include "support/param_names.h"

namespace {

using mbkit::win::ScopedService;
using mbkit::win::Services;
using mbkit::win::time64_t;

// Sets TZ for one test and restores the previous value.
class TzGuard {
  public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. TZ
    // belongs to the whole process, so the guard must outlive every time call of its test.
    explicit TzGuard(const char *zone) {
        if (const char *old = std::getenv("TZ")) saved_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An empty optional means TZ was not set at all, which differs from being set to an empty
    // string. The second tzset makes the C library drop the test's zone.
    ~TzGuard() {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore TZ a second time, possibly while another guard is active.
    TzGuard(const TzGuard &) = delete;
    TzGuard &operator=(const TzGuard &) = delete;

  private:
    std::optional<std::string> saved_;
};

// Takes the year and month as people write them and shifts them to the bases of struct tm, 1900
// and 0. Nothing is range-checked, so a test can pass day 32 on purpose. The weekday and day of
// the year stay 0.
struct tm calendar(int year, int month, int day, int hour, int minute, int second) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = 0;
    return t;
}

struct MktimeRow {
    int year, month, day, hour, minute, second;
    int32_t expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the row in failure
// messages.
void PrintTo(const MktimeRow &r, std::ostream *os) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d -> %d", r.year, r.month, r.day,
                  r.hour, r.minute, r.second, r.expected);
    *os << text;
}

// The value -1 stands for failure, not for a time: 23:59:00 on the last day of 1969 would be -60
// if negative times were passed through.
const MktimeRow kMktimeRows[] = {
    {1970, 1, 1, 0, 0, 0, 0},
    {2001, 9, 9, 1, 46, 40, 1000000000},
    {2038, 1, 19, 3, 14, 7, 2147483647},  // the last representable second
    {2038, 1, 19, 3, 14, 8, -1},          // one later: narrowed to -1
    {2040, 6, 1, 0, 0, 0, -1},
    {1969, 12, 31, 23, 59, 0, -1},  // before 1970: the runtime rejects it
};

class ClockMktimeTable : public ::testing::TestWithParam<MktimeRow> {};

// Checks the return value and the stored value separately, then the call without an output
// pointer. The start value 12345 shows that -1 is stored on failure too.
TEST_P(ClockMktimeTable, NarrowsTheResultAndStoresIt) {
    TzGuard tz("UTC");
    const MktimeRow &row = GetParam();
    struct tm t = calendar(row.year, row.month, row.day, row.hour, row.minute, row.second);
    int32_t out = 12345;
    EXPECT_EQ(osmktime(&out, &t), row.expected);
    EXPECT_EQ(out, row.expected);
    // The calendar is built anew because osmktime may rewrite the one it is given.
    struct tm again = calendar(row.year, row.month, row.day, row.hour, row.minute, row.second);
    EXPECT_EQ(osmktime(nullptr, &again), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockMktimeTable, ::testing::ValuesIn(kMktimeRows),
                         [](const ::testing::TestParamInfo<MktimeRow> &row) {
                             // Test names within a suite must be unique, and two rows share the
                             // date 2038-01-19, so the row index is passed along with the date.
                             const MktimeRow &r = row.param;
                             return mbkit::test::row_name(
                                 row.index, std::to_string(r.year) + "_" + std::to_string(r.month) +
                                                "_" + std::to_string(r.day));
                         });

TEST(Clock, MktimeNormalisesTheCalendar) {
    TzGuard tz("UTC");
    struct tm t = calendar(2020, 1, 32, 0, 0, 0);  // 32 January is 1 February
    // This is midnight of 1 February 2020: 1577836800 for 1 January plus 31 days of 86400 seconds.
    // The caller's structure is corrected as well, with months counted from 0.
    EXPECT_EQ(osmktime(nullptr, &t), 1580515200);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(osmktime(nullptr, nullptr), -1);
}

TEST(Clock, GmtimeOfTheEpochAndOfTheLastSecond) {
    TzGuard tz("UTC");
    struct tm out;
    // Most fields expected for the epoch are 0, so the structure is filled with a pattern first;
    // otherwise a field that was never written could pass.
    std::memset(&out, 0x55, sizeof out);
    const int32_t zero = 0;
    ASSERT_EQ(osgmtime(&zero, &out), &out);
    EXPECT_EQ(out.tm_year, 70);
    EXPECT_EQ(out.tm_mon, 0);
    EXPECT_EQ(out.tm_mday, 1);
    EXPECT_EQ(out.tm_hour, 0);
    EXPECT_EQ(out.tm_wday, 4);  // Thursday
    EXPECT_EQ(out.tm_yday, 0);
    const int32_t last = INT32_MAX;
    ASSERT_EQ(osgmtime(&last, &out), &out);
    EXPECT_EQ(out.tm_year, 138);
    EXPECT_EQ(out.tm_mday, 19);
    EXPECT_EQ(out.tm_hour, 3);
    EXPECT_EQ(out.tm_min, 14);
    EXPECT_EQ(out.tm_sec, 7);
}

// On failure the wrappers return null and also clear the caller's result. The pattern is filled in
// again before the second call, because the first has already left zeros.
TEST(Clock, NegativeTimesAreRejectedAndZeroTheResult) {
    TzGuard tz("UTC");
    struct tm zeros {};
    for (int32_t t : {-5, -1, INT32_MIN}) {
        struct tm out;
        std::memset(&out, 0x55, sizeof out);
        EXPECT_EQ(osgmtime(&t, &out), nullptr) << t;
        EXPECT_EQ(std::memcmp(&out, &zeros, sizeof out), 0);
        std::memset(&out, 0x55, sizeof out);
        EXPECT_EQ(oslocaltime(&t, &out), nullptr) << t;
        EXPECT_EQ(std::memcmp(&out, &zeros, sizeof out), 0);
        // The text needs exactly 26 bytes: 24 characters, the newline and the NUL.
        char buf[26] = "untouched";
        EXPECT_EQ(osctime(&t, buf), nullptr);
        EXPECT_STREQ(buf, "");
    }
    struct tm out {};
    EXPECT_EQ(osgmtime(nullptr, &out), nullptr);
}

TEST(Clock, InputsAreSignExtended) {
    // The fake has to convert to a plain function pointer, so its lambda cannot capture and shares
    // this static instead. It is reset by assignment because a static is initialised only once,
    // even if the test is repeated.
    static time64_t seen;
    seen = 0;
    ScopedService<struct tm *(*)(const time64_t *)> fake(
        &Services::_gmtime64, [](const time64_t *t) -> struct tm * {
            seen = *t;
            return nullptr;
        });
    const int32_t t = -5;
    struct tm out {};
    EXPECT_EQ(osgmtime(&t, &out), nullptr);
    // Widening without the sign would have delivered 4294967291.
    EXPECT_EQ(seen, -5);
}

TEST(Clock, LocaltimeFollowsTz) {
    // POSIX zone strings count hours west of Greenwich, so -9 means nine hours ahead of UTC and
    // the epoch falls at 09:00.
    TzGuard tz("JST-9");
    const int32_t zero = 0;
    struct tm out {};
    ASSERT_EQ(oslocaltime(&zero, &out), &out);
    EXPECT_EQ(out.tm_hour, 9);
    EXPECT_EQ(out.tm_year, 70);
    char buf[26];
    EXPECT_EQ(osctime(&zero, buf), buf);
    EXPECT_STREQ(buf, "Thu Jan 01 09:00:00 1970\n");
}

TEST(Clock, CtimeAndAsctimeFillTheCallersBuffer) {
    TzGuard tz("UTC");
    const int32_t t = 1000000000;
    char buf[26];
    EXPECT_EQ(osctime(&t, buf), buf);
    EXPECT_STREQ(buf, "Sun Sep 09 01:46:40 2001\n");
    struct tm when = calendar(1980, 1, 2, 2, 3, 55);
    // The helper leaves the weekday at 0, which is Sunday, so it is set by hand to match the
    // expected "Wed".
    when.tm_wday = 3;
    EXPECT_EQ(osasctime(&when, buf), buf);
    EXPECT_STREQ(buf, "Wed Jan 02 02:03:55 1980\n");
    when.tm_mon = 12;  // out of range: rejected
    std::strcpy(buf, "untouched");
    EXPECT_EQ(osasctime(&when, buf), nullptr);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(osasctime(nullptr, buf), nullptr);
}

// Replaces the runtime clock to put chosen 64-bit times in front of ostime. Values that do not
// fit, and negative ones, must come back as -1; plain truncation would turn 2147483648 into
// INT32_MIN and leave -2 as it is.
TEST(Clock, TimeNarrowsAtThe2038Boundary) {
    struct Row {
        time64_t runtime;
        int32_t expected;
    };
    static time64_t now;
    ScopedService<time64_t (*)(time64_t *)> fake(&Services::_time64, [](time64_t *out) {
        // The runtime function may be called with or without an output pointer, so the fake
        // handles both.
        if (out != nullptr) *out = now;
        return now;
    });
    for (Row row : {Row{0, 0}, Row{2147483647, 2147483647}, Row{2147483648, -1}, Row{-1, -1},
                    Row{-2, -1}, Row{32535215999, -1}}) {
        now = row.runtime;
        // The 7 matches no expected value, so a missing store shows up.
        int32_t out = 7;
        EXPECT_EQ(ostime(&out), row.expected) << row.runtime;
        EXPECT_EQ(out, row.expected);
        EXPECT_EQ(ostime(nullptr), row.expected);
    }
}

TEST(Clock, TimeIsTheCurrentTime) {
    // The clock may tick between calls, so the result is only bracketed by two readings. This
    // holds while the current time fits in 32 bits; after that ostime gives -1.
    const time64_t before = ::time(nullptr);
    const int32_t now = ostime(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, ::time(nullptr));
}

TEST(Clock, FtimeGivesSecondsAndMicroseconds) {
    ScopedService<void (*)(mbkit::win::timeb64 *)> fake(&Services::_ftime64,
                                                        [](mbkit::win::timeb64 *out) {
                                                            out->time = 1700000000;
                                                            out->millitm = 123;
                                                            out->timezone = 0;
                                                            out->dstflag = 0;
                                                        });
    int32_t tv[2] = {0, 0};
    osftime(tv);
    EXPECT_EQ(tv[0], 1700000000);
    // The runtime reports milliseconds, so 123 becomes 123 * 1000 microseconds.
    EXPECT_EQ(tv[1], 123000);
    // A null pointer must be tolerated; returning at all is the check.
    osftime(nullptr);
}

TEST(Clock, FtimeOfTheRealClock) {
    // Neither element may end up negative, so -7 exposes one that was not written.
    int32_t tv[2] = {-7, -7};
    const time64_t before = ::time(nullptr);
    osftime(tv);
    EXPECT_GE(tv[0], before);
    EXPECT_GE(tv[1], 0);
    EXPECT_LT(tv[1], 1000000);
    // The source counts whole milliseconds, so the microseconds are a multiple of 1000.
    EXPECT_EQ(tv[1] % 1000, 0);
}

}  // namespace
