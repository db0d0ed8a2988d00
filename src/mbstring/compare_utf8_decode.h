// Decoding one UTF-8 code point for the comparison, case and class functions.
#pragma once

#include <unicode/utf8.h>

#include <cstdint>

namespace mbkit::mbstring {

struct CodePoint {
    UChar32 c;   // the code point, or -1
    int length;  // its bytes; 0 for NUL, an error, or avail 0
};

// One code point at p within avail bytes (avail < 0: no limit). A byte below
// 80 is a code point of its own; a byte 80-BF, FE or FF where a code point
// should start is an error; any other sequence goes through ICU's strict
// decoding (the inline form of utf8_nextCharSafeBody), which rejects
// ill-formed, truncated and overlong sequences and surrogates. Reads nothing
// behind a NUL: ICU stops at the first byte that is not a trail byte.
inline CodePoint decode_utf8(const char *p, int32_t avail) {
    if (avail == 0) return {-1, 0};
    const auto *s = reinterpret_cast<const uint8_t *>(p);
    if (s[0] == 0) return {0, 0};
    if (s[0] < 0x80) return {s[0], 1};
    int32_t i = 0;
    UChar32 c;
    U8_NEXT(s, i, avail, c);
    if (c < 0) return {-1, 0};
    return {c, static_cast<int>(i)};
}

// The bytes allowed for a decode from a 64-bit budget.
inline int32_t decode_budget(uint64_t n) {
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

}  // namespace mbkit::mbstring
