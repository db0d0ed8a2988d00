// Building blocks shared by the legacy CJK conversions: the JIS X 0208 pair
// arithmetic, the bounded output and the unit-by-unit conversion loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "codeset/ascii_run.h"
#include "codeset/converted.h"

namespace mbkit::legacy {

constexpr bool in_range(unsigned c, unsigned lo, unsigned hi) {
    return c >= lo && c <= hi;
}

// Shift_JIS lead bytes: 81-9F and E0-EF.
constexpr bool is_sjis_lead(unsigned c) {
    return in_range(c, 0x81, 0x9F) || in_range(c, 0xE0, 0xEF);
}
// Lead bytes of codes outside JIS X 0208 (IBM extensions, user-defined
// area): F0-FC. The arithmetic has no form for them; only the conversion
// into EUC-JP maps them (through a table).
constexpr bool is_sjis_ext_lead(unsigned c) {
    return in_range(c, 0xF0, 0xFC);
}
// The trail bytes the pair arithmetic accepts: 40-FC.
constexpr bool is_sjis_trail(unsigned c) {
    return in_range(c, 0x40, 0xFC);
}
// Half-width katakana and punctuation of Shift_JIS (and after 8E in EUC-JP).
constexpr bool is_halfwidth(unsigned c) {
    return in_range(c, 0xA1, 0xDF);
}
// EUC two-byte code bytes.
constexpr bool is_euc_byte(unsigned c) {
    return in_range(c, 0xA1, 0xFE);
}
// Row and cell bytes of JIS X 0208 in seven-bit form.
constexpr bool is_jis_byte(unsigned c) {
    return in_range(c, 0x21, 0x7E);
}

// Shift_JIS pair -> JIS X 0208 row/cell bytes. For a lead 81-9F/E0-EF and a
// trail 40-FC the result lies in 21-7E on both sides. Rows come in pairs per
// lead: a trail below 9F gives the odd row (cells from 40-7E and 80-9E), a
// trail from 9F the even row (cells from 9F-FC).
inline void sjis_pair_to_jis(int &first, int &second) {
    const int c1 = first & 0xFF;
    const int c2 = second & 0xFF;
    const int adjust = c2 < 0x9F ? 1 : 0;
    const int row_offset = c1 < 0xA0 ? 0x70 : 0xB0;
    const int cell_offset = adjust == 0 ? 0x7E : (c2 > 0x7F ? 0x20 : 0x1F);
    first = (c1 - row_offset) * 2 - adjust;
    second = second - cell_offset;
}

// JIS X 0208 row/cell bytes -> Shift_JIS pair; the inverse of the above for
// both bytes in 21-7E (leads 81-9F/E0-EF, trails 40-7E/80-FC).
inline void jis_pair_to_sjis(int &first, int &second) {
    const int c1 = first & 0xFF;
    const int row_offset = c1 < 0x5F ? 0x70 : 0xB0;
    // Odd rows: 1F, or 20 above cell 5F (skipping trail 7F); even rows: 7E.
    // Chosen without a branch: the row parity of running text is random.
    const int odd_offset = 0x1F + ((second & 0xFF) > 0x5F ? 1 : 0);
    const int odd_mask = -(c1 & 1);
    const int cell_offset = 0x7E ^ ((0x7E ^ odd_offset) & odd_mask);
    first = (c1 + 1) / 2 + row_offset;
    second = second + cell_offset;
}

// The commonest units of the conversions between the three encodings, a
// valid JIS X 0208 pair at p, as the two bytes at out; false (out untouched)
// for anything else. Shift_JIS (lead 81-9F/E0-EF, trail 40-FC) into EUC-JP:
inline bool sjis_pair_to_euc(const std::uint8_t *p, char *out) {
    const unsigned c = p[0], t = p[1];
    if (!is_sjis_lead(c) || !is_sjis_trail(t)) return false;
    int first = static_cast<int>(c), second = static_cast<int>(t);
    sjis_pair_to_jis(first, second);
    out[0] = static_cast<char>(first + 0x80);
    out[1] = static_cast<char>(second + 0x80);
    return true;
}

// EUC-JP (A1-FE, A1-FE) into Shift_JIS.
inline bool euc_pair_to_sjis(const std::uint8_t *p, char *out) {
    const unsigned c = p[0], t = p[1];
    if (!is_euc_byte(c) || !is_euc_byte(t)) return false;
    int first = static_cast<int>(c - 0x80), second = static_cast<int>(t - 0x80);
    jis_pair_to_sjis(first, second);
    out[0] = static_cast<char>(first);
    out[1] = static_cast<char>(second);
    return true;
}

// Seven-bit JIS (21-7E, 21-7E, in two-byte mode) into Shift_JIS or EUC-JP.
[[gnu::always_inline]] inline bool jis_pair_to_sjis_bytes(const std::uint8_t *p, char *out) {
    if (!is_jis_byte(p[0]) || !is_jis_byte(p[1])) return false;
    int first = p[0], second = p[1];
    jis_pair_to_sjis(first, second);
    out[0] = static_cast<char>(first);
    out[1] = static_cast<char>(second);
    return true;
}
[[gnu::always_inline]] inline bool jis_pair_to_euc_bytes(const std::uint8_t *p, char *out) {
    if (!is_jis_byte(p[0]) || !is_jis_byte(p[1])) return false;
    out[0] = static_cast<char>(p[0] + 0x80);
    out[1] = static_cast<char>(p[1] + 0x80);
    return true;
}

// What one step of a conversion produces: the source bytes it covers, the
// bytes it writes (at most kMaxUnit, at `bytes`), and the output's two-byte
// mode after it (for targets that must close that mode with an escape).
inline constexpr std::size_t kMaxUnit = 8;

struct Unit {
    std::size_t consumed = 0;
    std::size_t len = 0;
    bool two_byte_after = false;
    char *bytes = nullptr;

    void put(unsigned b) { bytes[len++] = static_cast<char>(b); }
    void put_escape(const char (&seq)[4]) {
        std::memcpy(bytes + len, seq, 3);
        len += 3;
    }
};

inline constexpr char kEscKanji[4] = "\x1b$B";  // into JIS X 0208
inline constexpr char kEscRoman[4] = "\x1b(J";  // back to one-byte text
inline constexpr std::size_t kEscapeLength = 3;

// A byte every conversion copies unchanged outside two-byte mode: 01-7F
// except ESC, which may begin an escape sequence.
constexpr bool is_plain_ascii(unsigned c) {
    return c != 0 && c < 0x80 && c != 0x1B;
}

// Whether an optional step of run_units was given: told by its type, since
// comparing the address of an inline function with null is no constant
// expression under the sanitizers.
template <auto Step>
inline constexpr bool given = !std::is_null_pointer_v<decltype(Step)>;

// Runs Decode(p, two_byte_mode, unit) over src unit by unit into out, which
// holds cap bytes, terminator included. A unit is kept only when it fits
// together with the closing escape it leaves owed (when ClosesTwoByte) and the
// terminator; the loop stops in front of the first unit that does not. At the
// end an open two-byte mode is closed with ESC ( J, whose room was kept, and
// the output is terminated. While the room left exceeds any unit and escape,
// units are written in place; near the end they go through a scratch buffer.
//
// Pair, when given, converts the commonest unit (a valid two-byte character
// into two bytes) at p straight into out and returns whether it did; it runs
// first, outside two-byte mode, while at least two bytes and the terminator
// fit. Everything else goes through Decode.
//
// InPair does the same inside two-byte mode (a JIS X 0208 pair of a JIS text
// source), which it leaves on; InRun, when given, first converts whole groups
// of pairs there (it is given the bytes before the terminator, at most a few
// hundred, and returns the bytes it converted, two out for two in).
template <auto Decode, bool ClosesTwoByte, auto Pair = nullptr, auto InPair = nullptr,
          auto InRun = nullptr>
codeset::Converted run_units(const char *src, char *out, std::size_t cap) {
    if (out == nullptr) cap = 0;
    const auto *p = reinterpret_cast<const std::uint8_t *>(src == nullptr ? "" : src);
    std::size_t len = 0;
    bool two_byte = false;
    bool whole = cap != 0;
    char scratch[kMaxUnit];
    while (whole && *p != 0) {
        const std::size_t room = cap - len;  // terminator included, >= 1
        if constexpr (given<Pair>) {
            if (!two_byte && room > 2 && Pair(p, out + len)) {
                do {
                    p += 2;
                    len += 2;
                } while (*p != 0 && cap - len > 2 && Pair(p, out + len));
                continue;
            }
        }
        if constexpr (given<InRun>) {
            if (two_byte && room > 32) {
                constexpr std::size_t kLook = 256;
                const std::size_t look = room - 1 < kLook ? room - 1 : kLook;
                const std::size_t avail = strnlen(reinterpret_cast<const char *>(p), look);
                if (const std::size_t run = InRun(p, avail, out + len); run != 0) {
                    p += run;
                    len += run;
                    continue;
                }
            }
        }
        if constexpr (given<InPair>) {
            if (two_byte && room > 2 && InPair(p, out + len)) {
                do {
                    p += 2;
                    len += 2;
                } while (*p != 0 && cap - len > 2 && InPair(p, out + len));
                continue;
            }
        }
        if (!two_byte && is_plain_ascii(*p)) {
            // In one-byte mode every routine writes 01-7F (but ESC) as it is.
            // The run ends at an ESC, and is never scanned far beyond it.
            std::size_t run = codeset::ascii_run<true>(p, room - 1);
            std::memcpy(out + len, p, run);
            len += run;
            p += run;
            if (run + 1 == room && is_plain_ascii(*p)) whole = false;
            continue;
        }
        const bool roomy = room > kMaxUnit + kEscapeLength;
        Unit u;
        u.bytes = roomy ? out + len : scratch;
        Decode(p, two_byte, u);
        if (!roomy) {
            const std::size_t owed = ClosesTwoByte && u.two_byte_after ? kEscapeLength : 0;
            if (u.len + owed >= room) {
                whole = false;
                break;
            }
            std::memcpy(out + len, scratch, u.len);
        }
        len += u.len;
        p += u.consumed;
        two_byte = u.two_byte_after;
    }
    if (ClosesTwoByte && two_byte) {
        std::memcpy(out + len, kEscRoman, kEscapeLength);
        len += kEscapeLength;
    }
    if (cap != 0) out[len] = '\0';
    return {len, whole};
}

}  // namespace mbkit::legacy
