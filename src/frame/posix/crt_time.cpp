// The runtime library's 64-bit time functions with their MSVCRT meanings on
// POSIX: times before 1970-01-01 00:00:00 UTC and after 3000-12-31 23:59:59
// UTC are rejected (EINVAL; -1 or null), calendar results are kept in
// per-thread storage, and asctime validates the fields of its argument.
#include <sys/time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// _MAX__TIME64_T of the runtime library.
constexpr time64_t kMaxTime64 = 32535215999;

thread_local struct tm t_calendar;
thread_local char t_text[26];

bool representable(time64_t t) {
    return t >= 0 && t <= kMaxTime64;
}

// The fixed form "Wed Jan 02 02:03:55 1980\n": 24 characters, the newline
// and the NUL. Fields outside their ranges (years 1900 to 9999) are rejected,
// so the text always fits.
bool format_asctime(const struct tm &t, char (&out)[26]) {
    static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (t.tm_sec < 0 || t.tm_sec > 59 || t.tm_min < 0 || t.tm_min > 59 || t.tm_hour < 0 ||
        t.tm_hour > 23 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_mon < 0 || t.tm_mon > 11 ||
        t.tm_wday < 0 || t.tm_wday > 6 || t.tm_yday < 0 || t.tm_yday > 365 || t.tm_year < 0 ||
        t.tm_year > 8099) {
        errno = EINVAL;
        return false;
    }
    // Formatted with room to spare (the compiler cannot see the checked
    // ranges), then copied: the checks above keep it to 25 bytes and the NUL.
    char text[64];
    int n = std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d\n", kDays[t.tm_wday],
                          kMonths[t.tm_mon], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                          t.tm_year + 1900);
    if (n < 0 || static_cast<size_t>(n) >= sizeof out) return false;
    std::memcpy(out, text, static_cast<size_t>(n) + 1);
    return true;
}

}  // namespace

time64_t _time64(time64_t *out) {
    time64_t now = ::time(nullptr);
    if (out != nullptr) *out = now;
    return now;
}

// Normalises *t as local time; the result outside the representable range
// is -1 and leaves *t as it was.
time64_t _mktime64(struct tm *t) {
    if (t == nullptr) {
        errno = EINVAL;
        return -1;
    }
    struct tm normalised = *t;
    time_t result = ::mktime(&normalised);
    if (!representable(result)) {
        errno = EINVAL;
        return -1;
    }
    *t = normalised;
    return result;
}

struct tm *_gmtime64(const time64_t *t) {
    if (t == nullptr || !representable(*t)) {
        errno = EINVAL;
        return nullptr;
    }
    time_t value = static_cast<time_t>(*t);
    return ::gmtime_r(&value, &t_calendar);
}

struct tm *_localtime64(const time64_t *t) {
    if (t == nullptr || !representable(*t)) {
        errno = EINVAL;
        return nullptr;
    }
    time_t value = static_cast<time_t>(*t);
    return ::localtime_r(&value, &t_calendar);
}

char *_ctime64(const time64_t *t) {
    struct tm *local = _localtime64(t);
    if (local == nullptr || !format_asctime(*local, t_text)) return nullptr;
    return t_text;
}

void _ftime64(timeb64 *out) {
    if (out == nullptr) return;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct tm local {};
    time_t seconds = now.tv_sec;
    ::tzset();  // sets ::timezone
    ::localtime_r(&seconds, &local);
    out->time = now.tv_sec;
    out->millitm = static_cast<unsigned short>(now.tv_nsec / 1000000);
    out->timezone = static_cast<short>(::timezone / 60);
    out->dstflag = static_cast<short>(local.tm_isdst > 0 ? 1 : 0);
}

char *asctime(const struct tm *t) {
    if (t == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    return format_asctime(*t, t_text) ? t_text : nullptr;
}

}  // namespace mbkit::win::posix
