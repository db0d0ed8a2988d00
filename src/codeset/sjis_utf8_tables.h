// Decode and encode tables between Shift_JIS and UTF-8, asked of ICU's own
// Shift_JIS converter once per process: every byte, every two-byte code and
// every BMP code point. Each entry is what ICU writes for that unit alone; a
// unit whose ICU result goes through a callback (illegal or unassigned) has
// no entry and stays with ICU.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mbkit::codeset {

struct SjisUtf8Tables {
    // Shift_JIS byte b: kind and, for a one-byte character, its UTF-8 form.
    enum Kind : std::uint8_t { kAsk = 0, kSingle = 1, kLead = 2 };
    Kind kind[256];
    // UTF-8 of a one-byte character (single) or of a two-byte code (pair):
    // bytes in the low three bytes, length (1-3; 0 for no entry) in the top one.
    std::uint32_t single[256];
    std::uint32_t pair[128 * 192];  // (lead - 80) * 192 + (trail - 40), trail 40-FF
    // Shift_JIS form of a BMP code point: 01-FF one byte, 8100-FFFF two
    // bytes, 0 no entry.
    std::uint16_t encode[0x10000];
    // EUC-JP, as the path through Shift_JIS converts it (the row/cell
    // arithmetic on one side of ICU): the UTF-8 entry of a pair A1-FE + A1-FE,
    // by (first - A1) * 94 + (second - A1); and the EUC-JP form of a BMP code
    // point (01-FF one byte, else two bytes; 0 no entry).
    std::uint32_t euc_pair[94 * 94];
    std::uint16_t encode_euc[0x10000];
    // The one-byte values 01-7F that are not themselves in the other
    // encoding (ICU's Shift_JIS lays some controls out the IBM way), at most
    // four, 0 filling the rest; ASCII runs stop at them.
    std::uint8_t rotated[4];
    bool plain[128];  // 01-7F but the rotated values

    std::uint32_t pair_entry(unsigned lead, unsigned trail) const {
        return trail >= 0x40 ? pair[(lead - 0x80) * 192 + (trail - 0x40)] : 0;
    }
};

// Length of an entry of the UTF-8 tables.
inline unsigned entry_length(std::uint32_t e) {
    return e >> 24;
}

// The tables, built on first use (thread-safe), for the converter names the
// registry gives Shift_JIS and UTF-8; null when ICU's converters do not
// allow them (a converter that does not open, mappings of more than one
// code point, characters longer than two bytes).
const SjisUtf8Tables *sjis_utf8_tables();

// The tables once conversions through these pairs have passed a threshold of
// input bytes in this process (n counts towards it), else null: small
// conversions never pay for building them.
const SjisUtf8Tables *sjis_utf8_tables_after(std::size_t n);

}  // namespace mbkit::codeset
