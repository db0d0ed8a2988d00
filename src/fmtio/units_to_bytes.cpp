// Mapping a parse position in UTF-16 units back to UTF-8 bytes.
#include <unicode/utf8.h>

#include "fmtio/numparse.h"

namespace mbkit::fmtio {

// A byte C0-F4 leads a sequence of 1 + U8_COUNT_TRAIL_BYTES bytes (C0 and C1
// count as one byte); any other byte is a one-byte character. A character
// above U+FFFF takes two units. A sequence cut short by a NUL ends there.
int fmt_units_to_bytes(const char *text, int32_t units) {
    const auto *p = reinterpret_cast<const uint8_t *>(text);
    const uint8_t *start = p;
    while (units > 0 && *p != 0) {
        uint8_t lead = *p++;
        UChar32 c = lead;
        if (lead >= 0xC0 && lead <= 0xF4) {
            int trail = U8_COUNT_TRAIL_BYTES(lead);
            c = lead & (0x3F >> trail);
            for (; trail > 0 && *p != 0; --trail)
                c = (c << 6) | (*p++ & 0x3F);
        }
        units -= c > 0xFFFF ? 2 : 1;
    }
    return static_cast<int>(p - start);
}

}  // namespace mbkit::fmtio
