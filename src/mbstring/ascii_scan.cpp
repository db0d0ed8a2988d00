// ASCII scans over known lengths: a portable form, and vector forms chosen
// once at load from what the processor supports.
#include "mbstring/ascii_scan.h"

#include <cstdint>
#include <cstring>

#include "codeset/ascii_run.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mbkit::mbstring {

namespace {

// The word-at-a-time and SSE2 forms are the codeset walk's own scans
// (codeset/ascii_run.h); this file adds the AVX2 form and the choice.
size_t high_byte_offset_portable(const char *p, size_t len, size_t i) {
    return codeset::detail::first_high_byte_from(reinterpret_cast<const uint8_t *>(p), len, i);
}

#if defined(__x86_64__)

// 128 bytes per step: the movemask of the OR of four 32-byte blocks holds
// the high bits of all of them.
__attribute__((target("avx2"))) size_t high_byte_offset_avx2(const char *p, size_t len) {
    size_t i = 0;
    for (; i + 128 <= len; i += 128) {
        const auto *q = reinterpret_cast<const __m256i *>(p + i);
        __m256i any =
            _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(q), _mm256_loadu_si256(q + 1)),
                            _mm256_or_si256(_mm256_loadu_si256(q + 2), _mm256_loadu_si256(q + 3)));
        // Leaves i at the start of this block; the 32-byte loop then finds which part holds the
        // byte.
        if (_mm256_movemask_epi8(any) != 0) break;
    }
    for (; i + 32 <= len; i += 32) {
        auto mask = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i))));
        // Bit k of the mask stands for byte i + k, so the lowest set bit is the first high byte: i
        // = 32 with mask 0x10 gives 36. The zero test must come first, as __builtin_ctz is
        // undefined for 0.
        if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(mask));
    }
    return high_byte_offset_portable(p, len, i);
}

__attribute__((target("avx2"))) size_t copy_ascii_prefix_avx2(char *dst, const char *src,
                                                              size_t len) {
    size_t i = 0;
    for (; i + 128 <= len; i += 128) {
        const auto *q = reinterpret_cast<const __m256i *>(src + i);
        __m256i a = _mm256_loadu_si256(q), b = _mm256_loadu_si256(q + 1);
        __m256i c = _mm256_loadu_si256(q + 2), d = _mm256_loadu_si256(q + 3);
        // Tested before any store, so a block holding a high byte is not written whole to dst.
        if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d))))
            break;
        auto *w = reinterpret_cast<__m256i *>(dst + i);
        _mm256_storeu_si256(w, a);
        _mm256_storeu_si256(w + 1, b);
        _mm256_storeu_si256(w + 2, c);
        _mm256_storeu_si256(w + 3, d);
    }
    // The inner scan counts from src + i, hence the added i. For len 200 with the first high byte
    // at 150, one block is copied, the scan returns 22, run is 150 and memcpy copies the last 22
    // bytes.
    size_t run = i + high_byte_offset_avx2(src + i, len - i);
    std::memcpy(dst + i, src + i, run - i);
    return run;
}

// SSE2 is part of every x86-64 processor.
size_t high_byte_offset_sse2(const char *p, size_t len) {
    return codeset::detail::first_high_byte(reinterpret_cast<const uint8_t *>(p), len);
}

#endif

size_t high_byte_offset_generic(const char *p, size_t len) {
    return high_byte_offset_portable(p, len, 0);
}

// The copy of the forms without their own: the scan, then one memcpy.
template <size_t (*Scan)(const char *, size_t)>
size_t copy_ascii_prefix_with(char *dst, const char *src, size_t len) {
    size_t run = Scan(src, len);
    std::memcpy(dst, src, run);
    return run;
}

struct Scanners {
    size_t (*high_byte_offset)(const char *, size_t);
    size_t (*copy_ascii_prefix)(char *, const char *, size_t);
    AsciiScanForm form;
};

constexpr Scanners kGeneric = {high_byte_offset_generic,
                               copy_ascii_prefix_with<high_byte_offset_generic>,
                               AsciiScanForm::kGeneric};
#if defined(__x86_64__)
constexpr Scanners kSse2 = {high_byte_offset_sse2, copy_ascii_prefix_with<high_byte_offset_sse2>,
                            AsciiScanForm::kSse2};
constexpr Scanners kAvx2 = {high_byte_offset_avx2, copy_ascii_prefix_avx2, AsciiScanForm::kAvx2};
#endif

bool has_avx2() {
#if defined(__x86_64__)
    __builtin_cpu_init();  // this may run before the runtime's own constructors
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// The fastest form the processor runs: AVX2, else SSE2 (part of every
// x86-64 processor), else the generic one.
Scanners choose() {
#if defined(__x86_64__)
    return has_avx2() ? kAvx2 : kSse2;
#else
    return kGeneric;
#endif
}

Scanners g_scanners = choose();

}  // namespace

size_t high_byte_offset(const char *p, size_t len) {
    return g_scanners.high_byte_offset(p, len);
}

size_t copy_ascii_prefix(char *dst, const char *src, size_t len) {
    return g_scanners.copy_ascii_prefix(dst, src, len);
}

AsciiScanForm ascii_scan_form() {
    return g_scanners.form;
}

bool use_ascii_scan_form(AsciiScanForm form) {
    switch (form) {
        case AsciiScanForm::kGeneric:
            g_scanners = kGeneric;
            return true;
#if defined(__x86_64__)
        case AsciiScanForm::kSse2:
            g_scanners = kSse2;
            return true;
        case AsciiScanForm::kAvx2:
            if (!has_avx2()) return false;
            g_scanners = kAvx2;
            return true;
#endif
        default:
            return false;
    }
}

}  // namespace mbkit::mbstring
