// The runtime's case-insensitive byte comparisons with their MSVCRT meanings:
// the library's runtime runs in the C locale, where only A-Z have another
// case, so the POSIX forms compare through the C locale object whatever
// locale the host program has set.
#include <strings.h>

#include <cerrno>
#include <clocale>
#include <cstdint>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// MSVCRT's answer to a null argument.
constexpr int kNlsCmpError = 2147483647;

locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

inline int ascii_lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// Used only if the C locale object cannot be had.
int compare_ascii_folded(const char *a, const char *b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        int d = ascii_lower(static_cast<unsigned char>(a[i])) -
                ascii_lower(static_cast<unsigned char>(b[i]));
        if (d != 0 || a[i] == '\0') return d;
    }
    return 0;
}

}  // namespace

int _stricmp(const char *a, const char *b) {
    if (a == nullptr || b == nullptr) {
        errno = EINVAL;
        return kNlsCmpError;
    }
    locale_t loc = c_locale();
    return loc ? strcasecmp_l(a, b, loc) : compare_ascii_folded(a, b, SIZE_MAX);
}

int _strnicmp(const char *a, const char *b, std::size_t n) {
    if (n == 0) return 0;
    if (a == nullptr || b == nullptr) {
        errno = EINVAL;
        return kNlsCmpError;
    }
    locale_t loc = c_locale();
    return loc ? strncasecmp_l(a, b, n, loc) : compare_ascii_folded(a, b, n);
}

}  // namespace mbkit::win::posix
