// ISO-2022 units: ESC, intermediates 20-2F, a final byte 30-7E (an escape
// sequence); ESC N and the two bytes it shifts; SO (0E) and SI (0F); two
// bytes 21-7E while a two-byte set is in force (ESC $ ... in G0, or SO);
// every other byte alone.
#include "textio/iso2022_blocks.h"

#include <bit>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mbkit::textio {

namespace {

constexpr char kEsc = 0x1B, kSo = 0x0E, kSi = 0x0F;

inline bool in(unsigned char b, unsigned char lo, unsigned char hi) {
    return b >= lo && b <= hi;
}

// Length of the escape sequence at p, or 0 when it is cut by avail; an ESC
// not followed by a well-formed sequence is one byte.
std::size_t escape_length(const char *p, std::size_t avail) {
    std::size_t i = 1;
    while (i < avail && in(static_cast<unsigned char>(p[i]), 0x20, 0x2F))
        ++i;
    if (i >= avail) return 0;
    return in(static_cast<unsigned char>(p[i]), 0x30, 0x7E) ? i + 1 : 1;
}

}  // namespace

std::size_t Iso2022Blocks::unit_length(const char *p, std::size_t avail) const {
    unsigned char b = static_cast<unsigned char>(*p);
    if (b == kEsc) {
        if (avail >= 2 && p[1] == 'N') return avail >= 4 ? 4 : 0;  // single shift 2
        return escape_length(p, avail);
    }
    bool two_byte = shifted_ || (g0_.size() >= 2 && g0_[1] == '$');
    if (two_byte && in(b, 0x21, 0x7E)) return avail >= 2 ? 2 : 0;
    return 1;
}

void Iso2022Blocks::apply(const char *unit, std::size_t len) {
    if (unit[0] == kSo && len == 1) shifted_ = true;
    if (unit[0] == kSi && len == 1) shifted_ = false;
    if (unit[0] != kEsc || len < 3 || unit[1] == 'N') return;
    const std::string_view seq(unit, len);
    // ESC $ ) F and ESC $ * F designate G1 and G2; ESC ( F, ESC $ F and
    // ESC $ ( F designate G0.
    if (seq[1] == '$' && seq[2] == ')')
        g1_.assign(seq);
    else if (seq[1] == '$' && seq[2] == '*')
        g2_.assign(seq);
    else if (seq[1] == '(' || seq[1] == '$')
        g0_.assign(seq);
}

std::string Iso2022Blocks::state_prefix() const {
    std::string p = g1_ + g2_ + g0_;
    if (shifted_) p += kSo;
    return p;
}

bool Iso2022Blocks::is_control(const char *unit, std::size_t len) {
    if (len == 1) return unit[0] == kSo || unit[0] == kSi;
    return unit[0] == kEsc && len >= 3 && unit[1] != 'N';
}

// Past the units from pos that change no state: in one-byte text every byte
// but ESC, SO and SI; in two-byte text pairs of bytes 21-7E (a pair's second
// byte may be anything, as unit_length has it). Returns the position of the
// first other unit, n, or n + 1 when the last pair is cut by the end.
std::size_t Iso2022Blocks::skip_plain(const char *block, std::size_t pos, std::size_t n) const {
    const auto *b = reinterpret_cast<const unsigned char *>(block);
    if (!shifted_ && !(g0_.size() >= 2 && g0_[1] == '$')) {
#if defined(__SSE2__)
        const __m128i esc = _mm_set1_epi8(kEsc), so = _mm_set1_epi8(kSo), si = _mm_set1_epi8(kSi);
        for (; pos + 16 <= n; pos += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + pos));
            const __m128i hit = _mm_or_si128(
                _mm_cmpeq_epi8(v, esc), _mm_or_si128(_mm_cmpeq_epi8(v, so), _mm_cmpeq_epi8(v, si)));
            if (const int mask = _mm_movemask_epi8(hit); mask != 0)
                return pos +
                       static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
#endif
        while (pos < n && b[pos] != kEsc && b[pos] != kSo && b[pos] != kSi)
            ++pos;
        return pos;
    }
#if defined(__SSE2__)
    // Sixteen bytes 21-7E are eight whole pairs.
    const __m128i low = _mm_set1_epi8(0x21), span = _mm_set1_epi8(0x7E - 0x21);
    for (; pos + 16 < n; pos += 16) {
        const __m128i x =
            _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(b + pos)), low);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, span), x)) != 0xFFFF) break;
    }
#endif
    while (pos < n && static_cast<unsigned char>(b[pos] - 0x21) <= 0x7E - 0x21) {
        if (pos + 1 == n) return n + 1;
        pos += 2;
    }
    return pos;
}

std::size_t Iso2022Blocks::take(const char *block, std::size_t n, bool last) {
    std::size_t pos = 0;
    // The designations and shifts the block starts with join the prefix.
    while (pos < n) {
        std::size_t len = unit_length(block + pos, n - pos);
        if (len == 0 || !is_control(block + pos, len)) break;
        apply(block + pos, len);
        pos += len;
    }
    lead_ = pos;
    prefix_ = state_prefix();
    while (pos < n) {
        pos = skip_plain(block, pos, n);
        if (pos >= n) {
            if (pos > n && !last && n > 1) return n - 1;  // a pair cut by the end stays
            return n;
        }
        std::size_t len = unit_length(block + pos, n - pos);
        if (len == 0) {
            // A unit cut by the end of the input, or one longer than a whole
            // block, stays as it is.
            if (!last && pos > 0) break;
            len = n - pos;
        }
        apply(block + pos, len);
        pos += len;
    }
    return pos;
}

bool Iso2022Blocks::plain_g0(bool *two_byte) const {
    *two_byte = g0_ == "\x1B$B" || g0_ == "\x1B$@";
    return g1_.empty() && g2_.empty() && !shifted_ &&
           (g0_.empty() || *two_byte || g0_ == "\x1B(B" || g0_ == "\x1B(J");
}

void Iso2022Blocks::passed(const char *designation) {
    prefix_ = state_prefix();
    lead_ = 0;
    if (designation != nullptr) g0_.assign(designation, 3);
}

}  // namespace mbkit::textio
