// Seven-bit ISO-2022-JP to and from Shift_JIS and EUC-JP.
//
// Output side: two-byte mode opens with ESC $ B and closes with ESC ( J, in
// front of any one-byte character and at the end. The sized routines keep room
// for the closing escape while the mode is open, so a cut-off result is still
// a closed, terminated ISO-2022-JP text.
//
// Input side: ESC $ x, ESC K open two-byte mode; ESC ( x and any other escape
// close it; CR and LF close it too. Escapes produce no output. Half-width
// katakana escapes (ESC ( I) are not recognised.
#include <cstdint>
#include <cstring>

#include "codeset/ascii_run.h"

#include "codeset/halfwidth.h"
#include "codeset/jis_pair_runs.h"
#include "codeset/legacy_cjk.h"
#include "codeset/legacy_units.h"

namespace mbkit::legacy {
namespace {

constexpr unsigned kEsc = 0x1B;

// A JIS X 0208 pair in two-byte mode, opening the mode first when needed.
void put_kanji(Unit &u, bool two_byte, int first, int second) {
    if (!two_byte) u.put_escape(kEscKanji);
    u.put(static_cast<unsigned>(first));
    u.put(static_cast<unsigned>(second));
    u.two_byte_after = true;
}

// A one-byte character, closing two-byte mode first when it is open.
void put_roman(Unit &u, bool two_byte, unsigned c) {
    if (two_byte) u.put_escape(kEscRoman);
    u.put(c);
}

// Bytes passed through as they are; the mode is left as it was.
void put_raw(Unit &u, bool two_byte, unsigned c, unsigned t) {
    u.put(c);
    if (t != 0) u.put(t);
    u.two_byte_after = two_byte;
}

void put_halfwidth(Unit &u, bool two_byte, unsigned c) {
    const SjisPair full = fullwidth_of(c);
    int first = full.lead, second = full.trail;
    sjis_pair_to_jis(first, second);
    put_kanji(u, two_byte, first, second);
}

// Shift_JIS unit -> ISO-2022-JP.
//   81-9F/E0-EF + 40-FC -> JIS pair (21-7E, 21-7E), in two-byte mode
//   81-9F/E0-EF + other -> both bytes as they are, mode unchanged
//   A1-DF               -> its full-width JIS pair, in two-byte mode (no mark joining)
//   any other byte      -> itself, in one-byte mode
// At most 5 bytes per unit; per input byte at most 4.5 (ESC $ B + pair for a
// half-width byte after a one-byte one), plus the closing ESC ( J.
void sjis_unit_to_jis(const std::uint8_t *p, bool two_byte, Unit &u) {
    const unsigned c = p[0];
    u.consumed = 1;
    if (is_sjis_lead(c)) {
        const unsigned t = p[1];
        if (t != 0) u.consumed = 2;
        if (!is_sjis_trail(t)) return put_raw(u, two_byte, c, t);
        int first = static_cast<int>(c), second = static_cast<int>(t);
        sjis_pair_to_jis(first, second);
        put_kanji(u, two_byte, first, second);
    } else if (is_halfwidth(c)) {
        put_halfwidth(u, two_byte, c);
    } else {
        put_roman(u, two_byte, c);
    }
}

// EUC-JP unit -> ISO-2022-JP.
//   A1-FE + A1-FE -> both - 80, in two-byte mode
//   8E + A1-DF    -> full-width JIS pair, in two-byte mode
//   A1-FE or 8E + other -> both bytes as they are, mode unchanged
//   any other byte -> itself, in one-byte mode
void euc_unit_to_jis(const std::uint8_t *p, bool two_byte, Unit &u) {
    const unsigned c = p[0];
    const unsigned t = p[1];
    u.consumed = 1;
    if (!is_euc_byte(c) && c != 0x8E) return put_roman(u, two_byte, c);
    if (t != 0) u.consumed = 2;
    if (c == 0x8E && is_halfwidth(t)) return put_halfwidth(u, two_byte, t);
    if (c != 0x8E && is_euc_byte(t))
        return put_kanji(u, two_byte, static_cast<int>(c - 0x80), static_cast<int>(t - 0x80));
    put_raw(u, two_byte, c, t);
}

// Consumes an escape sequence (at most ESC + 2 bytes, never the terminator)
// and sets the input mode it selects.
void read_escape(const std::uint8_t *p, Unit &u) {
    const unsigned c = p[1];
    u.consumed = 1;
    if (c == 0) return;
    u.consumed = 2;
    if ((c == '$' || c == '(') && p[2] != 0) u.consumed = 3;
    u.two_byte_after = c == '$' || c == 'K';
}

// ISO-2022-JP unit -> Shift_JIS (to_euc false) or EUC-JP (to_euc true).
// In two-byte mode a pair of bytes 21-7E is one JIS X 0208 character; any
// other byte there is copied alone, so a stray control or eight-bit byte
// cannot swallow the line end or escape after it nor turn into a 00 byte.
void jis_unit_to(bool to_euc, const std::uint8_t *p, bool two_byte, Unit &u) {
    const unsigned c = p[0];
    u.consumed = 1;
    u.two_byte_after = two_byte;
    if (c == kEsc) return read_escape(p, u);
    if (c == '\n' || c == '\r') {
        u.two_byte_after = false;
        return u.put(c);
    }
    const unsigned t = p[1];
    if (!two_byte || !is_jis_byte(c) || !is_jis_byte(t)) return u.put(c);
    u.consumed = 2;
    int first = static_cast<int>(c), second = static_cast<int>(t);
    if (to_euc) {
        first += 0x80;
        second += 0x80;
    } else {
        jis_pair_to_sjis(first, second);
    }
    u.put(static_cast<unsigned>(first));
    u.put(static_cast<unsigned>(second));
}

std::size_t jis_pair_runs(const std::uint8_t *p, std::size_t n, char *out) {
    return jis_pair_runs_to_sjis(p, n, out, 0);
}

void jis_unit_to_sjis(const std::uint8_t *p, bool two_byte, Unit &u) {
    jis_unit_to(false, p, two_byte, u);
}
void jis_unit_to_euc(const std::uint8_t *p, bool two_byte, Unit &u) {
    jis_unit_to(true, p, two_byte, u);
}

// The sized loop of jis_block_to: the units of jis_unit_to, the pairs of
// two-byte mode in runs first.
template <bool ToEuc>
std::size_t jis_block(const std::uint8_t *p, std::size_t n, bool two_byte, char *out) {
    const std::uint8_t *end = p + n;
    char *o = out;
    while (p < end) {
        const auto left = static_cast<std::size_t>(end - p);
        if (two_byte) {
            if constexpr (!ToEuc) {
                if (const std::size_t run = jis_pair_runs_to_sjis(p, left, o, 0); run != 0) {
                    p += run;
                    o += run;
                    continue;
                }
            }
            if (left >= 2 && (ToEuc ? jis_pair_to_euc_bytes(p, o) : jis_pair_to_sjis_bytes(p, o))) {
                p += 2;
                o += 2;
                continue;
            }
        } else if (is_plain_ascii(*p)) {
            const auto run = static_cast<std::size_t>(codeset::ascii_run<true>(p, left));
            std::memcpy(o, p, run);
            p += run;
            o += run;
            continue;
        }
        const unsigned c = *p;
        if (c == kEsc) {
            // As read_escape, the end of the bytes standing for the terminator.
            if (left < 2) {
                ++p;
                continue;
            }
            const unsigned d = p[1];
            p += (d == '$' || d == '(') && left > 2 ? 3 : 2;
            two_byte = d == '$' || d == 'K';
            continue;
        }
        if (c == '\n' || c == '\r') two_byte = false;
        *o++ = static_cast<char>(c);
        ++p;
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace

std::size_t jis_block_to(bool to_euc, const char *src, std::size_t n, bool two_byte, char *out) {
    const auto *p = reinterpret_cast<const std::uint8_t *>(src);
    return to_euc ? jis_block<true>(p, n, two_byte, out) : jis_block<false>(p, n, two_byte, out);
}

Converted sjis_to_jis(const char *src, char *out, std::size_t cap) {
    return run_units<sjis_unit_to_jis, true>(src, out, cap);
}

Converted euc_to_jis(const char *src, char *out, std::size_t cap) {
    return run_units<euc_unit_to_jis, true>(src, out, cap);
}

Converted jis_to_sjis(const char *src, char *out, std::size_t cap) {
    return run_units<jis_unit_to_sjis, false, nullptr, jis_pair_to_sjis_bytes, jis_pair_runs>(
        src, out, cap);
}

Converted jis_to_euc(const char *src, char *out, std::size_t cap) {
    return run_units<jis_unit_to_euc, false, nullptr, jis_pair_to_euc_bytes>(src, out, cap);
}

}  // namespace mbkit::legacy
