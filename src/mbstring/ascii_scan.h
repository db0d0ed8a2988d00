// Scans of byte ranges already known to be readable and free of NUL (a
// length from strnlen, or the distance to a match the runtime found).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mbkit::mbstring {

// Offset of the first byte of 80 hexadecimal or above among the len bytes at
// p, or len when all are ASCII. Reads exactly the len bytes, 32 at a time.
inline size_t high_byte_offset(const char *p, size_t len) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 32 <= len; i += 32) {
        uint64_t w[4];
        std::memcpy(w, p + i, sizeof w);
        if ((w[0] | w[1] | w[2] | w[3]) & kHighBits) break;
    }
    while (i < len && static_cast<uint8_t>(p[i]) < 0x80)
        ++i;
    return i;
}

}  // namespace mbkit::mbstring
