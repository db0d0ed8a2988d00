// Strict UTF-8 decoding shared by the character sources.
#include <unicode/utf8.h>

#include "fmtio/scan_source.h"

namespace mbkit::fmtio {

UChar32 decode_utf8(const uint8_t *s, int32_t *index, int32_t length) {
    const uint8_t lead = s[*index];
    ++*index;
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead > 0xFD) return kDone;
    // A negative strict argument makes ICU return a negative value for every
    // ill-formed sequence (surrogates and non-shortest forms included).
    UChar32 c = utf8_nextCharSafeBody(s, index, length, lead, -1);
    return c < 0 ? kDone : c;
}

}  // namespace mbkit::fmtio
