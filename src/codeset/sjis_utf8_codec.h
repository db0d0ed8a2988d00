// Shift_JIS -> UTF-8 and UTF-8 -> Shift_JIS through the tables built from
// ICU's converters, byte-identical to converting with those converters:
// every unit with a table entry is written from the table, and every other
// stretch (illegal or unassigned units, a unit cut by the end) goes to a pair
// of ICU converters, opened when first needed, from a point where ICU is in
// its initial state to the next point where it is again.
#pragma once

#include <cstddef>
#include <memory>

#include "codeset/engine_paths.h"
#include "codeset/icu_converter_pair.h"
#include "codeset/sjis_utf8_tables.h"

namespace mbkit::codeset {

class SjisUtf8Codec {
  public:
    SjisUtf8Codec(const SjisUtf8Tables &tables, bool to_utf8);
    ~SjisUtf8Codec();
    SjisUtf8Codec(const SjisUtf8Codec &) = delete;
    SjisUtf8Codec &operator=(const SjisUtf8Codec &) = delete;

    // Whether the output of n bytes of input always fits cap bytes, the
    // terminator included (3 bytes per input byte into UTF-8, 2 into
    // Shift_JIS); only then is a conversion cut nowhere.
    bool fits(std::size_t n, std::size_t cap) const;

    // As icu::ConverterPair::convert: the n bytes at src into out (room cap),
    // terminated; a unit cut by the end is held for the next call. Input that
    // may not fit goes to ICU as a whole.
    Converted convert(const char *src, std::size_t n, char *out, std::size_t cap);

  private:
    using Bytes = const unsigned char *;
    Converted decode(Bytes p, Bytes end, char *out, std::size_t cap);
    Converted encode(Bytes p, Bytes end, char *out, std::size_t cap);
    template <typename Unit>
    Converted walk(Bytes p, Bytes end, char *out, std::size_t cap, Unit unit);
    // Converts [p, until) with ICU, appending at o; false when ICU did not
    // open or the output did not fit.
    bool through_icu(Bytes p, Bytes until, char *&o, char *limit);

    const SjisUtf8Tables &t_;
    bool to_utf8_;
    // After bytes below this value ICU's source converter is in its
    // initial state: 40 in Shift_JIS (never a trail byte), 80 in UTF-8.
    unsigned resync_below_;
    std::unique_ptr<icu::ConverterPair> icu_;
    bool in_icu_ = false;  // ICU may hold part of a unit: it takes the next input
};

// The number of bytes at p (n there) before the first that is not 01-7F or
// is one of the tables' rotated values: bytes both ways the same.
std::size_t plain_ascii_run(const SjisUtf8Tables &t, const unsigned char *p, std::size_t n);

// The code point of a well-formed two- or three-byte UTF-8 sequence at p
// (avail bytes there), its length in *len; -1 for anything else.
inline long utf8_bmp(const unsigned char *p, std::size_t avail, std::size_t *len) {
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    const unsigned b = p[0];
    if (b >= 0xC2 && b <= 0xDF && avail >= 2 && continuation(p[1])) {
        *len = 2;
        return static_cast<long>(((b & 0x1F) << 6) | (p[1] & 0x3F));
    }
    if (b >= 0xE0 && b <= 0xEF && avail >= 3 && continuation(p[1]) && continuation(p[2])) {
        // E0 takes second bytes A0-BF (no overlong form), ED 80-9F (no
        // surrogate): bounds chosen by the lead, so that no branch depends on
        // the second byte of running text.
        const unsigned low = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = b == 0xED ? 0x9F : 0xBF;
        if (p[1] < low || p[1] > high) return -1;
        *len = 3;
        return static_cast<long>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    }
    return -1;
}

// The tables when from -> to is Shift_JIS -> UTF-8 or UTF-8 -> Shift_JIS,
// converters are opened the ordinary way (no test has replaced the routine),
// and the tables are warm (see sjis_utf8_tables_after, which n counts
// towards); else null.
const SjisUtf8Tables *tables_for_pair(const CodesetDescriptor &from, const CodesetDescriptor &to,
                                      std::size_t n);

}  // namespace mbkit::codeset
