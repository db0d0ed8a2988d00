// ISO-2022-JP into Shift_JIS or EUC-JP over a full block of a file, in one
// walk that also finds where the block splitter would cut it: the block may
// hold nothing but ASCII/JIS-Roman text, JIS X 0208 pairs and the G0
// designations ESC ( B, ESC ( J, ESC $ B, ESC $ @. On such a block the
// splitter takes each of these as the jis_block_to walk does, so the walk's
// result is the splitter's cut followed by jis_block_to. Anything else (SO,
// SI, other escapes, a byte alone in two-byte mode, a line end there) sends
// the block the ordinary way.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codeset/jis_pair_runs.h"
#include "codeset/legacy_cjk.h"
#include "codeset/legacy_units.h"

namespace mbkit::legacy {
namespace {

constexpr unsigned kEsc = 0x1B, kSo = 0x0E, kSi = 0x0F;

// Whether p (3 bytes there) is one of the four G0 designations.
inline bool plain_designation(const std::uint8_t *p) {
    return (p[1] == '$' && (p[2] == 'B' || p[2] == '@')) ||
           (p[1] == '(' && (p[2] == 'B' || p[2] == 'J'));
}

// The pairs of two-byte mode at p into o, sixteen bytes at a time; a group
// with a byte out of 21-7E converts up to its last whole pair in front of
// that byte. Returns the bytes taken (even).
template <bool ToEuc>
inline std::size_t pair_groups(const std::uint8_t *p, const std::uint8_t *end, char *o) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi8(0x21), span = _mm_set1_epi8(0x7E - 0x21);
    while (end - (p + i) >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i x = _mm_sub_epi8(v, low);
        const auto ok =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, span), x)));
        const __m128i r = ToEuc ? _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80)))
                                : detail::jis_lanes_to_sjis(x);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + i), r);
        if (ok == 0xFFFF) {
            i += 16;
            continue;
        }
        i += static_cast<std::size_t>(std::countr_zero(~ok & 0xFFFF)) & ~std::size_t{1};
        break;
    }
#else
    (void)p;
    (void)end;
    (void)o;
#endif
    return i;
}

// The bytes of one-byte mode at p copied into o up to the first ESC, SO, SI
// or NUL, sixteen at a time. Returns the bytes taken.
inline std::size_t plain_groups(const std::uint8_t *p, const std::uint8_t *end, char *o) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i esc = _mm_set1_epi8(kEsc), so = _mm_set1_epi8(kSo), si = _mm_set1_epi8(kSi);
    while (end - (p + i) >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + i), v);
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, esc), _mm_cmpeq_epi8(v, _mm_setzero_si128())),
            _mm_or_si128(_mm_cmpeq_epi8(v, so), _mm_cmpeq_epi8(v, si)));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0) {
            i += static_cast<std::size_t>(std::countr_zero(mask));
            break;
        }
        i += 16;
    }
#else
    (void)p;
    (void)end;
    (void)o;
#endif
    return i;
}

template <bool ToEuc>
bool full_block(const std::uint8_t *begin, std::size_t n, bool two_byte, char *out,
                JisFullBlock *result) {
    const std::uint8_t *p = begin, *end = begin + n;
    const std::uint8_t *designation = nullptr;
    char *o = out;
    while (p < end) {
        if (two_byte) {
            const std::size_t run = pair_groups<ToEuc>(p, end, o);
            p += run;
            o += run;
            if (p == end) break;
            if (end - p >= 2 &&
                (ToEuc ? jis_pair_to_euc_bytes(p, o) : jis_pair_to_sjis_bytes(p, o))) {
                o += 2;
                p += 2;
                continue;
            }
            if (end - p == 1 && is_jis_byte(*p)) break;  // the cut pair starts the next block
            if (*p != kEsc) return false;
        } else {
            const std::size_t run = plain_groups(p, end, o);
            p += run;
            o += run;
            if (p == end) break;
            const unsigned c = *p;
            if (c != kEsc) {
                if (c == 0 || c == kSo || c == kSi) return false;
                *o++ = static_cast<char>(c);
                ++p;
                continue;
            }
        }
        if (end - p < 3) {
            // The splitter leaves an escape sequence the end cuts (ESC, or
            // ESC and an intermediate byte) to the next block.
            if (end - p == 1 || (p[1] >= 0x20 && p[1] <= 0x2F)) break;
            return false;
        }
        if (!plain_designation(p)) return false;
        two_byte = p[1] == '$';
        designation = p;
        p += 3;
    }
    if (p == begin) return false;
    result->kept = static_cast<std::size_t>(p - begin);
    result->written = static_cast<std::size_t>(o - out);
    result->designation = reinterpret_cast<const char *>(designation);
    return true;
}

}  // namespace

bool jis_full_block_to(bool to_euc, const char *src, std::size_t n, bool two_byte, char *out,
                       JisFullBlock *result) {
    const auto *p = reinterpret_cast<const std::uint8_t *>(src);
    return to_euc ? full_block<true>(p, n, two_byte, out, result)
                  : full_block<false>(p, n, two_byte, out, result);
}

}  // namespace mbkit::legacy
