// In-place UTF-8 case mapping that never lengthens a string.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "mbstring/case_internal.h"
#include "mbstring/compare_ascii.h"
#include "mbstring/compare_utf8_decode.h"

namespace mbkit::mbstring {

namespace {

inline UChar32 map_code_point(UChar32 c, CaseMap map) {
    return map == CaseMap::kUpper ? u_toupper(c) : u_tolower(c);
}

// Writes the mapping of the code point of len bytes at p when its encoding
// has the same length; mappings that change the length (U+0130 to "i",
// U+0131 to "I", U+023A to U+2C65, the Kelvin sign to "k") are left open.
inline void replace_if_same_length(uint8_t *p, CodePoint cp, CaseMap map) {
    UChar32 m = map_code_point(cp.c, map);
    if (m == cp.c || U8_LENGTH(m) != cp.length) return;
    int32_t i = 0;
    U8_APPEND_UNSAFE(p, i, m);
}

}  // namespace

int utf8_map_case(char *s, CaseMap map) {
    auto *p = reinterpret_cast<uint8_t *>(s);
    std::size_t pos = 0;
    for (;;) {
        uint8_t b = p[pos];
        if (b == 0) break;
        if (b < 0x80) {
            p[pos++] = map == CaseMap::kUpper ? c_toupper(b) : c_tolower(b);
            continue;
        }
        CodePoint cp = decode_utf8(s + pos, -1);
        if (cp.length == 0) {
            p[pos] = 0;  // an ill-formed sequence cuts the string
            break;
        }
        replace_if_same_length(p + pos, cp, map);
        pos += static_cast<std::size_t>(cp.length);
    }
    return static_cast<int>(pos);
}

}  // namespace mbkit::mbstring
