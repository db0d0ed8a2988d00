// Length of a run of non-NUL ASCII bytes, the fast path of every walk.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mbkit::codeset {

namespace detail {

// The one contract of the high-byte scans (this one, and the forms the
// string functions choose among in mbstring/ascii_scan.cpp): the offset of
// the first byte of 80 hexadecimal or above among the len bytes at q, or len.
// Each reads exactly those bytes.

// The portable form from offset j on: eight bytes at a time, then one.
inline uint64_t first_high_byte_from(const uint8_t *q, uint64_t len, uint64_t j) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kHighBits = 0x8080808080808080ull;
        for (; j + 8 <= len; j += 8) {
            uint64_t w;
            std::memcpy(&w, q + j, 8);
            if (w & kHighBits)
                return j + static_cast<uint64_t>(std::countr_zero(w & kHighBits)) / 8;
        }
    }
    while (j < len && q[j] < 0x80)
        ++j;
    return j;
}

// Sixteen bytes at a time where SSE2 is there, then the portable form.
inline uint64_t first_high_byte(const uint8_t *q, uint64_t len) {
    uint64_t j = 0;
#if defined(__SSE2__)
    const auto *v = reinterpret_cast<const __m128i *>(q);
    for (; j + 64 <= len; j += 64, v += 4) {
        __m128i a = _mm_loadu_si128(v), b = _mm_loadu_si128(v + 1);
        __m128i c = _mm_loadu_si128(v + 2), d = _mm_loadu_si128(v + 3);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) break;
    }
    for (; j + 16 <= len; j += 16) {
        int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(q + j)));
        if (mask != 0)
            return j + static_cast<uint64_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    return first_high_byte_from(q, len, j);
}

}  // namespace detail

// The number of bytes from p, at most max, before the first NUL or byte of
// 80 hexadecimal and above (and, when StopAtEsc, the first ESC). Reads no
// byte behind the first NUL, not even within a word: short runs (the common
// case in mixed text) are read byte by byte; longer ones in chunks that
// strnlen bounds before they are scanned for high bytes. Chunks grow while
// the run goes on, so a run that ends early was not scanned far beyond it.
template <bool StopAtEsc = false>
inline uint64_t ascii_run(const uint8_t *p, uint64_t max) {
    constexpr uint64_t kShortRun = 16;
    constexpr uint64_t kFirstChunk = 64;
    constexpr uint64_t kLargestChunk = 4096;
    constexpr uint8_t kEsc = 0x1B;
    uint64_t m = 0;
    uint64_t short_max = max < kShortRun ? max : kShortRun;
    while (m < short_max && static_cast<uint8_t>(p[m] - 1) < 0x7F && (!StopAtEsc || p[m] != kEsc))
        ++m;  // 01-7F
    if (m < short_max || m == max) return m;
    for (uint64_t chunk = kFirstChunk; m < max;) {
        uint64_t want = max - m < chunk ? max - m : chunk;
        const uint8_t *q = p + m;
        uint64_t len = strnlen(reinterpret_cast<const char *>(q), want);
        uint64_t j = detail::first_high_byte(q, len);
        if constexpr (StopAtEsc) {
            if (const void *esc = std::memchr(q, kEsc, j))
                return m + static_cast<uint64_t>(static_cast<const uint8_t *>(esc) - q);
        }
        m += j;
        if (j < want) break;
        if (chunk < kLargestChunk) chunk *= 2;
    }
    return m;
}

}  // namespace mbkit::codeset
