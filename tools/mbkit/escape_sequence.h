// Escape sequences of the ISO-2022 codesets: ESC, intermediate bytes 20-2F,
// a final byte 30-7E.
#pragma once

#include <cstddef>

namespace mbkit::tool {

// The length of the escape sequence at p (n bytes readable); 0 when p holds
// none.
inline std::size_t escape_length(const char *p, std::size_t n) {
    if (n < 2 || p[0] != '\x1B') return 0;
    std::size_t i = 1;
    while (i < n && p[i] >= 0x20 && p[i] <= 0x2F)
        ++i;
    return i > 1 && i < n && p[i] >= 0x30 && p[i] <= 0x7E ? i + 1 : 0;
}

}  // namespace mbkit::tool
