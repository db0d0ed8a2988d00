// EUC-JP text of ASCII and JIS X 0208 pairs mixed, into Shift_JIS sixteen
// bytes at a time: the pairs may start at any offset, so both alignments are
// converted by the pair arithmetic and each byte takes the one its pair
// starts on. Japanese prose with words of ASCII in it stays in this loop
// instead of falling to one pair at a time at every change of script.
#pragma once

#include <cstddef>
#include <cstdint>

#include "codeset/jis_pair_runs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mbkit::legacy {

#if defined(__SSE2__)
namespace detail {
// FF in every byte of the result whose bit is set in mask (16 bits).
inline __m128i byte_mask_of(unsigned mask) {
    __m128i b = _mm_cvtsi32_si128(static_cast<int>(mask));
    b = _mm_unpacklo_epi8(b, b);
    b = _mm_unpacklo_epi16(b, b);
    b = _mm_unpacklo_epi32(b, b);  // low mask byte in bytes 0-7, high in 8-15
    const __m128i bit = _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
    return _mm_cmpeq_epi8(_mm_and_si128(b, bit), bit);
}

// The lead bytes among the bytes high marks (bit i: byte i is 80 or above),
// the first byte being a lead where it is high: in each run of high bytes the
// first, third, ... byte.
inline unsigned leads_of(unsigned high) {
    constexpr unsigned kEven = 0x5555;
    const unsigned starts = high & ~(high << 1);
    // Adding a run's start bit clears the run: what is cleared is the runs
    // that start at an even offset.
    const unsigned even_runs = high & ~(high + (starts & kEven));
    const unsigned odd_runs = high & ~even_runs;
    return (even_runs & kEven) | (odd_runs & ~kEven & 0xFFFF);
}
}  // namespace detail
#endif

// Converts the longest prefix at p (n bytes there, p at a character boundary)
// made of groups of sixteen bytes, each of ASCII 01-7F and EUC-JP pairs
// A1-FE + A1-FE alone, into Shift_JIS at out (the output is as long as the
// input; each group stores sixteen bytes). A pair the group's end cuts ends
// the group one byte early and starts the next. Returns the bytes converted
// (0 without SSE2, or where the first group holds anything else).
inline std::size_t euc_mixed_runs_to_sjis(const std::uint8_t *p, std::size_t n, char *out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi8(static_cast<char>(0xA1));
    const __m128i span = _mm_set1_epi8(0x7E - 0x21);
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (high == 0) {  // ASCII alone (a full block holds no NUL)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), v);
            i += 16;
            continue;
        }
        const __m128i x = _mm_sub_epi8(v, low);  // 0-5D for bytes A1-FE
        const auto in_range =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, span), x)));
        if (in_range != high) break;  // 80-A0 or FF: 8E, 8F and the invalid
        const unsigned leads = detail::leads_of(high);
        const unsigned trails = high & ~leads;
        const unsigned cut = leads & 0x8000;           // a lead in the last byte
        if (((leads & 0x7FFF) << 1) != trails) break;  // a lead without a trail
        // Pairs at even offsets as lanes; those at odd offsets by shifting
        // the group down a byte, converting, and shifting the result back.
        const __m128i even = detail::jis_lanes_to_sjis(x);
        const __m128i odd = _mm_slli_si128(detail::jis_lanes_to_sjis(_mm_srli_si128(x, 1)), 1);
        const unsigned even_leads = leads & 0x5555 & ~cut;
        const unsigned odd_leads = leads & 0xAAAA & ~cut;
        const __m128i take_even = detail::byte_mask_of(even_leads | (even_leads << 1));
        const __m128i take_odd = detail::byte_mask_of((odd_leads | (odd_leads << 1)) & 0xFFFF);
        __m128i r = _mm_or_si128(_mm_and_si128(take_even, even), _mm_and_si128(take_odd, odd));
        r = _mm_or_si128(r, _mm_andnot_si128(_mm_or_si128(take_even, take_odd), v));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), r);
        i += cut != 0 ? 15 : 16;
    }
#else
    (void)p;
    (void)n;
    (void)out;
#endif
    return i;
}

}  // namespace mbkit::legacy
