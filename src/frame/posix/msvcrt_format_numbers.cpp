// Runtime routines whose MSVCRT meaning differs from glibc's: the bounded
// formatter's result and terminator, and strtol/strtoul with a 32-bit long.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

int _vsnprintf(char *buffer, std::size_t count, const char *format, va_list ap) {
    va_list measure;
    va_copy(measure, ap);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) return -1;
    auto needed = static_cast<std::size_t>(length);
    if (needed < count) return std::vsnprintf(buffer, count, format, ap);
    if (count == 0) return needed == 0 ? 0 : -1;
    // The output reaches the end of the buffer: format it whole elsewhere and
    // store its first count bytes without a terminator.
    std::unique_ptr<char[]> whole(new (std::nothrow) char[needed + 1]);
    if (!whole) {
        std::vsnprintf(buffer, count, format, ap);
        return -1;
    }
    std::vsnprintf(whole.get(), needed + 1, format, ap);
    std::memcpy(buffer, whole.get(), count);
    return needed == count ? length : -1;
}

namespace {

// Whether the number glibc would parse at text starts with a minus sign.
bool starts_negative(const char *text) {
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    return *text == '-';
}

}  // namespace

long strtol(const char *text, char **end, int base) {
    int saved = errno;
    errno = 0;
    long long value = std::strtoll(text, end, base);
    int error = errno;
    if (value > INT32_MAX) value = INT32_MAX, error = ERANGE;
    if (value < INT32_MIN) value = INT32_MIN, error = ERANGE;
    errno = error != 0 ? error : saved;
    return static_cast<long>(value);
}

unsigned long strtoul(const char *text, char **end, int base) {
    int saved = errno;
    errno = 0;
    unsigned long long value = std::strtoull(text, end, base);
    int error = errno;
    bool negative = starts_negative(text);
    unsigned long long magnitude = negative ? 0ULL - value : value;
    if (error == ERANGE || magnitude > UINT32_MAX) {
        errno = ERANGE;
        return UINT32_MAX;
    }
    errno = error != 0 ? error : saved;
    auto narrow = static_cast<uint32_t>(magnitude);
    return negative ? static_cast<uint32_t>(0U - narrow) : narrow;
}

}  // namespace mbkit::win::posix
