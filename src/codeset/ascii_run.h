// Length of a run of non-NUL ASCII bytes, the fast path of every walk.
#pragma once

#include <cstdint>
#include <cstring>

namespace mbkit::codeset {

// The number of bytes from p, at most max, before the first NUL or byte of
// 80 hexadecimal and above. Reads only bytes in front of the first NUL:
// each chunk is bounded by strnlen before it is read a word at a time.
inline uint64_t ascii_run(const uint8_t *p, uint64_t max) {
    constexpr uint64_t kChunk = 64;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t m = 0;
    while (m < max) {
        uint64_t chunk = max - m < kChunk ? max - m : kChunk;
        const uint8_t *q = p + m;
        uint64_t len = strnlen(reinterpret_cast<const char *>(q), chunk);
        uint64_t j = 0;
        for (; j + 8 <= len; j += 8) {
            uint64_t w;
            std::memcpy(&w, q + j, 8);
            if (w & kHighBits) break;
        }
        while (j < len && q[j] < 0x80) ++j;
        m += j;
        if (j < chunk) break;
    }
    return m;
}

}  // namespace mbkit::codeset
