// ASCII helpers of the comparison and case functions: the runtime's byte
// functions as they behave in the C locale, in which the library's runtime
// runs (only A-Z and a-z have another case), and the fast path that skips the
// case-insensitively equal ASCII prefix of two strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mbkit::mbstring {

constexpr bool c_isupper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool c_islower(uint8_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool c_isspace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr uint8_t c_tolower(uint8_t c) { return c_isupper(c) ? c + 32 : c; }
constexpr uint8_t c_toupper(uint8_t c) { return c_islower(c) ? c - 32 : c; }

namespace detail {

// Within m bytes known to hold no NUL in either string: the index of the
// first byte that is not ASCII in either string or differs after folding, or m.
inline std::size_t folded_equal_run(const uint8_t *a, const uint8_t *b, std::size_t m) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Bytes of 80 and above are negative as signed bytes, so the signed range
    // test below marks only A-Z; the high bits are checked separately.
    const __m128i before_a = _mm_set1_epi8('A' - 1);
    const __m128i after_z = _mm_set1_epi8('Z' + 1);
    const __m128i case_bit = _mm_set1_epi8(0x20);
    auto fold = [&](__m128i x) {
        __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(x, before_a), _mm_cmplt_epi8(x, after_z));
        return _mm_or_si128(x, _mm_and_si128(upper, case_bit));
    };
    for (; i + 16 <= m; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        unsigned high = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(x, y)));
        unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(fold(x), fold(y))));
        unsigned stop = high | (~equal & 0xFFFFu);
        if (stop != 0) return i + static_cast<std::size_t>(__builtin_ctz(stop));
    }
#endif
    for (; i < m; ++i) {
        if (((a[i] | b[i]) & 0x80) != 0 || c_tolower(a[i]) != c_tolower(b[i])) break;
    }
    return i;
}

}  // namespace detail

// The number of leading bytes, at most limit, that are ASCII, not NUL and
// equal after folding in both a and b. Every byte skipped is a whole character
// in every codeset whose lead bytes are 80 and above, so the comparison goes
// on from there at a character boundary. Reads nothing behind either NUL:
// each chunk is bounded by strnlen before it is read in blocks.
inline std::size_t ascii_equal_prefix(const char *a, const char *b, std::size_t limit) {
    const auto *pa = reinterpret_cast<const uint8_t *>(a);
    const auto *pb = reinterpret_cast<const uint8_t *>(b);
    // Short words and early differences: byte by byte before paying for strnlen.
    constexpr std::size_t kPrelude = 16;
    std::size_t i = 0;
    for (std::size_t end = limit < kPrelude ? limit : kPrelude; i < end; ++i) {
        uint8_t x = pa[i], y = pb[i];
        if (x == 0 || ((x | y) & 0x80) != 0 || c_tolower(x) != c_tolower(y)) return i;
    }
    std::size_t chunk = 64;
    while (i < limit) {
        std::size_t want = limit - i < chunk ? limit - i : chunk;
        std::size_t la = strnlen(a + i, want);
        std::size_t lb = strnlen(b + i, want);
        std::size_t m = la < lb ? la : lb;
        std::size_t run = detail::folded_equal_run(pa + i, pb + i, m);
        i += run;
        if (run < want) return i;
        if (chunk < 4096) chunk *= 2;
    }
    return i;
}

}  // namespace mbkit::mbstring
