// The number parsing family: with utf8 mode off the runtime's routines
// (strtol and strtoul with MSVCRT's 32-bit long, through the services seam);
// with it on, the library's parsers, narrowed to 32 bits.
#include <cerrno>
#include <cstdlib>

#include "fmtio/numparse.h"
#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/numparse.h"

namespace mbkit::fmtio {

namespace {

// The 64-bit result clamped to the 32-bit signed range, ERANGE when clamped.
long clamp_signed(int64_t value) {
    if (value > INT32_MAX) {
        errno = ERANGE;
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        errno = ERANGE;
        return INT32_MIN;
    }
    return static_cast<long>(value);
}

}  // namespace

}  // namespace mbkit::fmtio

using namespace mbkit;
using namespace mbkit::fmtio;

extern "C" MBKIT_API int u8atoi(const char *text) {
    if (text == nullptr) return 0;
    if (!frame::utf8_mode()) return static_cast<int>(win::strtol(text, nullptr, 10));
    int64_t value = 0;
    fmt_parse_integer(&value, text, nullptr, 10);
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

extern "C" MBKIT_API long u8atol(const char *text) {
    if (text == nullptr) return 0;
    if (!frame::utf8_mode()) return win::strtol(text, nullptr, 10);
    int64_t value = 0;
    fmt_parse_integer(&value, text, nullptr, 10);
    return clamp_signed(value);
}

extern "C" MBKIT_API long u8strtol(const char *text, char **end, int base) {
    if (text == nullptr) return 0;
    if (!frame::utf8_mode()) return win::strtol(text, end, base);
    int64_t value = 0;
    fmt_parse_integer(&value, text, end, base);
    return clamp_signed(value);
}

extern "C" MBKIT_API unsigned long u8strtoul(const char *text, char **end, int base) {
    if (text == nullptr) return 0;
    if (!frame::utf8_mode()) return win::strtoul(text, end, base);
    int64_t value = 0;
    fmt_parse_integer(&value, text, end, base);
    if (value > static_cast<int64_t>(UINT32_MAX)) {
        errno = ERANGE;
        return UINT32_MAX;
    }
    return static_cast<uint32_t>(value);
}

extern "C" MBKIT_API double u8strtod(const char *text, char **end) {
    if (text == nullptr) return 0;
    if (!frame::utf8_mode()) return std::strtod(text, end);
    double value = 0;
    fmt_parse_double(&value, text, end);
    return value;
}

extern "C" MBKIT_API double u8atof(const char *text) {
    if (text == nullptr) return 0;
    if (!frame::utf8_mode()) return std::atof(text);
    double value = 0;
    fmt_parse_double(&value, text, nullptr);
    return value;
}
