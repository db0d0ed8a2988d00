// The vector loop of the ASCII fast path: case-insensitive equality of two
// byte ranges that hold no NUL, stopping at the first byte that is not ASCII
// or differs after folding. AVX2 when the processor has it, SSE2 otherwise
// (every x86-64 processor), bytes elsewhere and for short ranges.
#include "mbstring/compare_ascii.h"

#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)
#define MBKIT_X86_VECTORS 1
#include <immintrin.h>
#endif

namespace mbkit::mbstring {

namespace {

std::size_t scalar_run(const uint8_t *a, const uint8_t *b, std::size_t i, std::size_t m) {
    for (; i < m; ++i) {
        if (((a[i] | b[i]) & 0x80) != 0 || c_tolower(a[i]) != c_tolower(b[i])) break;
    }
    return i;
}

#if defined(MBKIT_X86_VECTORS)

// Folding by bytes: two bytes match when they are equal, or when they are
// equal with bit 20 set and that makes a letter a-z. Adding 1F moves a-z to
// 80-99, the only values below -102 as signed bytes; bytes 80 and above
// never get there. A lane stops the run when it does not match or when the
// byte of a is not ASCII (a byte of b that is not ASCII cannot match one of
// a that is). The result has one bit per lane.
inline unsigned stop_mask16(const uint8_t *a, const uint8_t *b) {
    const __m128i case_bit = _mm_set1_epi8(0x20);
    const __m128i shift = _mm_set1_epi8(0x1F);
    const __m128i limit = _mm_set1_epi8(-102);
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b));
    __m128i lx = _mm_or_si128(x, case_bit);
    __m128i ly = _mm_or_si128(y, case_bit);
    __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lx, shift), limit);
    __m128i ok = _mm_or_si128(_mm_cmpeq_epi8(x, y), _mm_and_si128(_mm_cmpeq_epi8(lx, ly), letter));
    __m128i bad = _mm_or_si128(_mm_andnot_si128(ok, _mm_set1_epi8(-1)), x);
    return static_cast<unsigned>(_mm_movemask_epi8(bad));
}

__attribute__((target("avx2"), always_inline)) inline unsigned stop_mask32(const uint8_t *a,
                                                                           const uint8_t *b) {
    const __m256i case_bit = _mm256_set1_epi8(0x20);
    const __m256i shift = _mm256_set1_epi8(0x1F);
    const __m256i limit = _mm256_set1_epi8(-102);
    __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a));
    __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b));
    __m256i lx = _mm256_or_si256(x, case_bit);
    __m256i ly = _mm256_or_si256(y, case_bit);
    __m256i letter = _mm256_cmpgt_epi8(limit, _mm256_add_epi8(lx, shift));
    __m256i ok = _mm256_or_si256(_mm256_cmpeq_epi8(x, y),
                                 _mm256_and_si256(_mm256_cmpeq_epi8(lx, ly), letter));
    __m256i bad = _mm256_or_si256(_mm256_andnot_si256(ok, _mm256_set1_epi8(-1)), x);
    return static_cast<unsigned>(_mm256_movemask_epi8(bad));
}

// Blocks of 16 or 32 bytes over m >= that many bytes; the last block is
// moved back to end at m, so no byte outside the range is read.
#define MBKIT_VECTOR_RUN(width, stop_mask)                                       \
    std::size_t i = 0;                                                           \
    for (; i + (width) <= m; i += (width)) {                                     \
        unsigned stop = stop_mask(a + i, b + i);                                 \
        if (stop != 0) return i + static_cast<std::size_t>(__builtin_ctz(stop)); \
    }                                                                            \
    if (i == m) return m;                                                        \
    i = m - (width);                                                             \
    unsigned stop = stop_mask(a + i, b + i);                                     \
    return stop != 0 ? i + static_cast<std::size_t>(__builtin_ctz(stop)) : m;

std::size_t sse2_run(const uint8_t *a, const uint8_t *b, std::size_t m) {
    MBKIT_VECTOR_RUN(16, stop_mask16)
}

__attribute__((target("avx2"))) std::size_t avx2_run(const uint8_t *a, const uint8_t *b,
                                                     std::size_t m) {
    MBKIT_VECTOR_RUN(32, stop_mask32)
}

#undef MBKIT_VECTOR_RUN

const bool g_have_avx2 = __builtin_cpu_supports("avx2");

#endif

}  // namespace

std::size_t folded_equal_run(const uint8_t *a, const uint8_t *b, std::size_t m) {
#if defined(MBKIT_X86_VECTORS)
    if (m >= 32 && g_have_avx2) return avx2_run(a, b, m);
    if (m >= 16) return sse2_run(a, b, m);
#endif
    return scalar_run(a, b, 0, m);
}

}  // namespace mbkit::mbstring
