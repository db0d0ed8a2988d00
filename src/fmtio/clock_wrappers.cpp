// 32-bit clock and calendar wrappers over the runtime's 64-bit time functions.
//
// Every time crossing the interface is a signed 32-bit count of seconds since
// 1970-01-01 UTC. Inputs are sign-extended before the runtime call (so
// negative times reach it and are rejected there); results are narrowed: -1
// to 2147483647 pass, anything else becomes -1. Calendar results are copied
// into the caller's storage, away from the runtime's per-thread buffers.
#include <cstdint>
#include <cstring>
#include <ctime>

#include "frame/winsvc.h"
#include "mbkit/clock.h"

namespace {

using mbkit::win::time64_t;

int32_t narrow_time(time64_t t) {
    return (t >= -1 && t <= INT32_MAX) ? static_cast<int32_t>(t) : -1;
}

int32_t store_time(int32_t *out, time64_t t) {
    const int32_t narrowed = narrow_time(t);
    if (out != nullptr) *out = narrowed;
    return narrowed;
}

using CalendarFn = struct tm *(*)(const time64_t *);

struct tm *copy_calendar(CalendarFn convert, const int32_t *t, struct tm *out) {
    if (out == nullptr) return nullptr;
    const struct tm *result = nullptr;
    if (t != nullptr) {
        const time64_t wide = *t;
        result = convert(&wide);
    }
    if (result == nullptr) {
        std::memset(out, 0, sizeof *out);
        return nullptr;
    }
    *out = *result;
    return out;
}

// Copies the runtime's asctime-form text into buf (26 bytes).
char *copy_text(const char *text, char *buf) {
    if (text == nullptr) return nullptr;
    const std::size_t length = strnlen(text, 25);
    std::memcpy(buf, text, length);
    buf[length] = '\0';
    return buf;
}

struct tm *gmtime_seam(const time64_t *t) {
    return mbkit::win::_gmtime64(t);
}
struct tm *localtime_seam(const time64_t *t) {
    return mbkit::win::_localtime64(t);
}

}  // namespace

extern "C" MBKIT_API struct tm *oslocaltime(const int32_t *t, struct tm *out) {
    return copy_calendar(localtime_seam, t, out);
}

extern "C" MBKIT_API void osftime(int32_t *tv) {
    if (tv == nullptr) return;
    mbkit::win::timeb64 now{};
    mbkit::win::_ftime64(&now);
    tv[0] = narrow_time(now.time);
    tv[1] = static_cast<int32_t>(now.millitm) * 1000;
}

extern "C" MBKIT_API struct tm *osgmtime(const int32_t *t, struct tm *out) {
    return copy_calendar(gmtime_seam, t, out);
}

extern "C" MBKIT_API int32_t osmktime(int32_t *out, struct tm *t) {
    return store_time(out, t != nullptr ? mbkit::win::_mktime64(t) : -1);
}

extern "C" MBKIT_API int32_t ostime(int32_t *out) {
    return store_time(out, mbkit::win::_time64(nullptr));
}

extern "C" MBKIT_API char *osctime(const int32_t *t, char *buf) {
    if (buf == nullptr) return nullptr;
    buf[0] = '\0';
    if (t == nullptr) return nullptr;
    const time64_t wide = *t;
    return copy_text(mbkit::win::_ctime64(&wide), buf);
}

extern "C" MBKIT_API char *osasctime(const struct tm *t, char *buf) {
    if (buf == nullptr) return nullptr;
    buf[0] = '\0';
    if (t == nullptr) return nullptr;
    return copy_text(mbkit::win::asctime(t), buf);
}
