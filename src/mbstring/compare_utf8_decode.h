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
// decoding, which rejects ill-formed, truncated and overlong sequences and
// surrogates. Reads nothing behind a NUL: ICU stops at the first byte that is
// not a trail byte.
inline CodePoint decode_utf8(const char *p, int32_t avail) {
    if (avail == 0) return {-1, 0};
    auto lead = static_cast<uint8_t>(*p);
    if (lead == 0) return {0, 0};
    if (lead < 0x80) return {lead, 1};
    if (lead < 0xC0 || lead >= 0xFE) return {-1, 0};
    int32_t i = 1;
    UChar32 c = utf8_nextCharSafeBody(reinterpret_cast<const uint8_t *>(p), &i, avail, lead, -1);
    if (c < 0) return {-1, 0};
    return {c, static_cast<int>(i)};
}

// The bytes allowed for a decode from a 64-bit budget.
inline int32_t decode_budget(uint64_t n) {
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

}  // namespace mbkit::mbstring
