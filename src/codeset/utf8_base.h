// Code point decoding and the base test of the UTF-8 walk.
#pragma once

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace mbkit::codeset {

// Decodes the code point whose lead byte (80 hexadecimal or above) is at
// s[i], examining at most the bytes before s[length], and advances i past
// it. Returns a negative value for an ill-formed, truncated, overlong,
// surrogate or out-of-range sequence. This is ICU's inline U8_NEXT, which
// accepts exactly what utf8_nextCharSafeBody accepts with strict -1 (the
// tests compare the two), without a call per code point. Following bytes
// are read one at a time and only while they are continuation bytes, so no
// byte behind a NUL is read.
inline UChar32 decode_non_ascii(const uint8_t *s, int32_t &i, int32_t length) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    return c;
}

// Code points of combining class 0 that the walk recognises without asking
// ICU: everything below U+0300; CJK symbols, kana, Bopomofo, Hangul
// compatibility jamo, enclosed and compatibility forms and the CJK
// ideographs from U+3000 to U+9FFF, except the ideographic tone marks
// U+302A-U+302F and the kana voicing marks U+3099 and U+309A; Hangul
// syllables; half-width and full-width forms. The tests check every code
// point this answers against ICU.
inline bool known_base(UChar32 c) {
    if (c < 0x300) return true;
    if (c >= 0x3000 && c <= 0x9FFF) return (c < 0x302A || c > 0x302F) && c != 0x3099 && c != 0x309A;
    if (c >= 0xAC00 && c <= 0xD7A3) return true;
    return c >= 0xFF00 && c <= 0xFFEF;
}

// Code points of a combining class other than 0 that the walk recognises
// without asking ICU: the combining diacritical marks U+0300-U+036F except
// the grapheme joiner U+034F, the marks of decomposed Latin, Greek and
// Cyrillic text. The tests check every code point this answers.
inline bool known_mark(UChar32 c) {
    return c >= 0x300 && c <= 0x36F && c != 0x34F;
}

// Whether c is a base (canonical combining class 0).
inline bool is_base(UChar32 c) {
    if (known_base(c)) return true;
    if (known_mark(c)) return false;
    return u_getCombiningClass(c) == 0;
}

}  // namespace mbkit::codeset
