// Shift_JIS <-> EUC-JP by JIS X 0208 row/cell arithmetic, and the lengths a
// text takes in the other encoding.
#include <cstdint>

#include "codeset/legacy_cjk.h"
#include "codeset/legacy_units.h"
#include "codeset/sjis_euc.h"
#include "codeset/sjis_ibm_ext.h"

namespace mbkit::legacy {
namespace {

// One Shift_JIS unit as EUC-JP.
//   81-9F/E0-EF + 40-FC -> row/cell + 80, both bytes in A1-FE
//   81-9F/E0-EF + other -> both bytes unchanged (a lone lead at the end: itself)
//   F0-FC + 40-FC       -> the EUC-JP form of its equivalent below F0, or
//                          EUC-JP's substitute F4 FE when it has none
//   F0-FC + other       -> as 81-9F/E0-EF + other
//   A1-DF               -> 8E, byte
//   any other byte      -> itself
// Output is at most twice the input; no output byte is 00.
void sjis_unit_to_euc(const std::uint8_t *p, bool, Unit &u) {
    const unsigned c = p[0];
    u.consumed = 1;
    if (is_sjis_lead(c) || is_sjis_ext_lead(c)) {
        const unsigned t = p[1];
        if (t == 0) {
            u.put(c);
            return;
        }
        u.consumed = 2;
        if (!is_sjis_trail(t)) {
            u.put(c);
            u.put(t);
            return;
        }
        if (is_sjis_ext_lead(c)) {
            const std::uint16_t euc = ibm_ext_to_euc(c, t);
            u.put(euc >> 8);
            u.put(euc & 0xFF);
            return;
        }
        int first = static_cast<int>(c), second = static_cast<int>(t);
        sjis_pair_to_jis(first, second);
        u.put(static_cast<unsigned>(first + 0x80));
        u.put(static_cast<unsigned>(second + 0x80));
    } else if (is_halfwidth(c)) {
        u.put(0x8E);
        u.put(c);
    } else {
        u.put(c);
    }
}

// One EUC-JP unit as Shift_JIS.
//   A1-FE + A1-FE -> (row, cell) - 80 through the JIS pair rule
//   8E + A1-DF    -> the half-width byte
//   A1-FE or 8E + other -> both bytes unchanged (alone at the end: itself)
//   any other byte, 8F included -> itself
// Output is never longer than the input.
void euc_unit_to_sjis(const std::uint8_t *p, bool, Unit &u) {
    const unsigned c = p[0];
    const unsigned t = p[1];
    u.consumed = 1;
    if ((!is_euc_byte(c) && c != 0x8E) || t == 0) {
        u.put(c);
        return;
    }
    u.consumed = 2;
    if (c == 0x8E && is_halfwidth(t)) {
        u.put(t);
    } else if (c != 0x8E && is_euc_byte(t)) {
        int first = static_cast<int>(c - 0x80), second = static_cast<int>(t - 0x80);
        jis_pair_to_sjis(first, second);
        u.put(static_cast<unsigned>(first));
        u.put(static_cast<unsigned>(second));
    } else {
        u.put(c);
        u.put(t);
    }
}

}  // namespace

Converted sjis_to_euc(const char *src, char *out, std::size_t cap) {
    return run_units<sjis_unit_to_euc, false, sjis_pair_to_euc>(src, out, cap);
}

Converted euc_to_sjis(const char *src, char *out, std::size_t cap) {
    return run_units<euc_unit_to_sjis, false, euc_pair_to_sjis>(src, out, cap);
}

// Equals strlen of the sjis_to_euc result: pairs (leads F0-FC included) and
// half-width bytes count 2, every other byte (a lead cut off by the
// terminator included) counts 1.
int sjis_length_in_euc(const char *s) {
    if (s == nullptr) return 0;
    const auto *p = reinterpret_cast<const std::uint8_t *>(s);
    int n = 0;
    while (*p != 0) {
        if ((is_sjis_lead(*p) || is_sjis_ext_lead(*p)) && p[1] != 0) {
            n += 2;
            p += 2;
        } else {
            n += is_halfwidth(*p) ? 2 : 1;
            ++p;
        }
    }
    return n;
}

// Equals strlen of the euc_to_sjis result: A1-FE and 8E start two-byte units,
// of which 8E A1-DF counts 1; every other byte (a lead cut off included) 1.
int euc_length_in_sjis(const char *s) {
    if (s == nullptr) return 0;
    const auto *p = reinterpret_cast<const std::uint8_t *>(s);
    int n = 0;
    while (*p != 0) {
        if ((is_euc_byte(*p) || *p == 0x8E) && p[1] != 0) {
            n += (*p == 0x8E && is_halfwidth(p[1])) ? 1 : 2;
            p += 2;
        } else {
            n += 1;
            ++p;
        }
    }
    return n;
}

int euc_lead_length(const char *p) {
    if (p == nullptr || *p == 0) return 0;
    const auto c = static_cast<unsigned char>(*p);
    if (is_euc_byte(c) || c == 0x8E) return 2;
    if (c == 0x8F) return 3;
    if (c < 0x80) return 1;
    return -1;
}

int sjis_lead_length(const char *p) {
    if (p == nullptr || *p == 0) return 0;
    const auto c = static_cast<unsigned char>(*p);
    if (is_sjis_lead(c)) return 2;
    if (is_halfwidth(c) || c < 0x80) return 1;
    return -1;
}

}  // namespace mbkit::legacy
