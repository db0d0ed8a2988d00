// Scans of byte ranges already known to be readable and free of NUL (a
// length from strnlen, or the distance to a match the runtime found).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mbkit::mbstring {

// Offset of the first byte of 80 hexadecimal or above among the len bytes at
// p, or len when all are ASCII. Reads exactly the len bytes.
inline size_t high_byte_offset(const char *p, size_t len) {
    size_t i = 0;
#if defined(__SSE2__)
    // 64 bytes per step: the movemask of the OR of four blocks holds the high
    // bits of all of them.
    for (; i + 64 <= len; i += 64) {
        const auto *q = reinterpret_cast<const __m128i *>(p + i);
        __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                   _mm_or_si128(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
        if (_mm_movemask_epi8(any) != 0) break;
    }
    for (; i + 16 <= len; i += 16) {
        int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)));
        if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#else
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    for (; i + 8 <= len; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        if (w & kHighBits) break;
    }
#endif
    while (i < len && static_cast<uint8_t>(p[i]) < 0x80)
        ++i;
    return i;
}

}  // namespace mbkit::mbstring
