// Runs of JIS X 0208 pairs sixteen bytes at a time, the row/cell arithmetic
// on eight pairs in parallel, without a table: seven-bit or EUC-JP pairs into
// Shift_JIS (jis_pair_to_sjis), Shift_JIS pairs into EUC-JP
// (sjis_pair_to_jis + 80).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mbkit::legacy {

#if defined(__SSE2__)
namespace detail {
// Eight pairs as Shift_JIS: each 16-bit lane of x holds row - 21 in its low
// byte and cell - 21 in its high byte (0-5D each where the pair is valid; any
// other value gives an unspecified lane); returns each lane's Shift_JIS pair,
// lead byte low.
inline __m128i jis_lanes_to_sjis(__m128i x) {
    const __m128i a = _mm_and_si128(x, _mm_set1_epi16(0x00FF));  // row - 21 (lead byte, low half)
    const __m128i t = _mm_srli_epi16(x, 8);  // cell - 21 (trail byte, high half)
    // first = (row + 1) / 2 + (row < 5F ? 70 : B0)
    const __m128i high_rows =
        _mm_and_si128(_mm_cmpgt_epi16(a, _mm_set1_epi16(0x3D)), _mm_set1_epi16(0x40));
    const __m128i first =
        _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(a, _mm_set1_epi16(0x22)), 1),
                                    _mm_set1_epi16(0x70)),
                      high_rows);
    // second = cell + (odd row ? (cell > 5F ? 20 : 1F) : 7E); rows are odd
    // where row - 21 is even.
    const __m128i odd_row =
        _mm_cmpeq_epi16(_mm_and_si128(a, _mm_set1_epi16(1)), _mm_setzero_si128());
    const __m128i odd_offset =
        _mm_sub_epi16(_mm_set1_epi16(0x1F), _mm_cmpgt_epi16(t, _mm_set1_epi16(0x3E)));  // 1F or 20
    const __m128i offset = _mm_or_si128(_mm_and_si128(odd_row, odd_offset),
                                        _mm_andnot_si128(odd_row, _mm_set1_epi16(0x7E)));
    const __m128i second = _mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(0x21)), offset);
    return _mm_or_si128(first, _mm_slli_epi16(second, 8));
}
}  // namespace detail
#endif

// Converts the longest prefix of whole sixteen-byte groups at p (n bytes
// there) whose bytes all lie in 21-7E + bias, pair by pair, into out; returns
// the bytes converted (a multiple of 16; 0 without SSE2).
inline std::size_t jis_pair_runs_to_sjis(const std::uint8_t *p, std::size_t n, char *out,
                                         std::uint8_t bias) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi8(static_cast<char>(0x21 + bias));
    const __m128i span = _mm_set1_epi8(0x7E - 0x21);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i x = _mm_sub_epi8(v, low);  // 0-5D for bytes in range
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, span), x)) != 0xFFFF) break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), detail::jis_lanes_to_sjis(x));
    }
#else
    (void)p;
    (void)n;
    (void)out;
    (void)bias;
#endif
    return i;
}

#if defined(__SSE2__)
namespace detail {
// FF in every byte of v that lies in lo-hi.
inline __m128i bytes_in(__m128i v, char lo, char hi) {
    const __m128i x = _mm_sub_epi8(v, _mm_set1_epi8(lo));
    return _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(static_cast<char>(hi - lo))), x);
}
}  // namespace detail
#endif

// Converts the longest prefix of whole sixteen-byte groups at p (n bytes
// there, p at a character boundary) that are eight Shift_JIS pairs (leads
// 81-9F/E0-EF, trails 40-7E/80-FC) into JIS X 0208 row and cell bytes plus
// bias (80: EUC-JP; 0: seven-bit); returns the bytes converted (a multiple of
// 16; 0 without SSE2).
inline std::size_t sjis_pair_runs_to_jis(const std::uint8_t *p, std::size_t n, char *out,
                                         std::uint8_t bias) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i even = _mm_set1_epi16(0x00FF);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i lead =
            _mm_or_si128(detail::bytes_in(v, '\x81', '\x9F'), detail::bytes_in(v, '\xE0', '\xEF'));
        const __m128i trail =
            _mm_or_si128(detail::bytes_in(v, 0x40, 0x7E), detail::bytes_in(v, '\x80', '\xFC'));
        const __m128i ok = _mm_or_si128(_mm_and_si128(lead, even), _mm_andnot_si128(even, trail));
        if (_mm_movemask_epi8(ok) != 0xFFFF) break;
        const __m128i c1 = _mm_and_si128(v, even);
        const __m128i c2 = _mm_srli_epi16(v, 8);
        // adjust = c2 < 9F; row offset = c1 < A0 ? 70 : B0
        const __m128i adjust = _mm_cmpgt_epi16(_mm_set1_epi16(0x9F), c2);  // FFFF or 0
        const __m128i row_offset = _mm_add_epi16(
            _mm_set1_epi16(0x70),
            _mm_and_si128(_mm_cmpgt_epi16(c1, _mm_set1_epi16(0x9F)), _mm_set1_epi16(0x40)));
        // first = (c1 - row offset) * 2 - adjust + bias (adjust is -1 or 0 here)
        const __m128i first =
            _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(_mm_sub_epi16(c1, row_offset), 1), adjust),
                          _mm_set1_epi16(bias));
        // cell offset = adjust ? (c2 > 7F ? 20 : 1F) : 7E
        const __m128i low_cells = _mm_sub_epi16(
            _mm_set1_epi16(0x1F), _mm_cmpgt_epi16(c2, _mm_set1_epi16(0x7F)));  // 1F or 20
        const __m128i cell_offset = _mm_or_si128(_mm_and_si128(adjust, low_cells),
                                                 _mm_andnot_si128(adjust, _mm_set1_epi16(0x7E)));
        const __m128i second = _mm_add_epi16(_mm_sub_epi16(c2, cell_offset), _mm_set1_epi16(bias));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i),
                         _mm_or_si128(_mm_and_si128(first, even), _mm_slli_epi16(second, 8)));
    }
#else
    (void)p;
    (void)n;
    (void)out;
    (void)bias;
#endif
    return i;
}

}  // namespace mbkit::legacy
