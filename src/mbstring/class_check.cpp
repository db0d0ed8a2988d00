// mbstrcheckclass: whether every character of a string passes a class test.
#include <unicode/uchar.h>

#include "mbkit/mbstring.h"
#include "mbstring/compare_ascii.h"
#include "mbstring/compare_internal.h"
#include "mbstring/compare_utf8_decode.h"

namespace mbkit::mbstring {

namespace {

enum ClassTest { kPrintable = 104, kNotLower = 105, kNotUpper = 106 };

// A one-byte character. Every valid one-byte character has the safe or the
// single-byte class bit, so the printable test passes them all.
bool byte_passes(const codeset::CodesetDescriptor &d, uint8_t b, int test) {
    switch (test) {
        case kPrintable:
            return (d.byte_class[b] & (codeset::kByteSafe | codeset::kByteSingle)) != 0 ||
                   c_isspace(b);
        case kNotLower:
            return !c_islower(b);
        case kNotUpper:
            return !c_isupper(b);
        default:
            return true;
    }
}

// A UTF-8 character is judged by its first (base) code point.
bool code_point_passes(UChar32 c, int test) {
    switch (test) {
        case kPrintable:
            return u_isprint(c);
        case kNotLower:
            return !u_islower(c);
        case kNotUpper:
            return !u_isupper(c);
        default:
            return true;
    }
}

// Whether the character of len bytes at p passes; a UTF-8 character whose
// first code point does not decode fails.
bool character_passes(const codeset::CodesetDescriptor &d, const char *p, int len, int test) {
    if (len == 1) return byte_passes(d, static_cast<uint8_t>(*p), test);
    if (!is_utf8(d)) return true;  // legacy multibyte characters have no class
    CodePoint cp = decode_utf8(p, len);
    return cp.length != 0 && code_point_passes(cp.c, test);
}

}  // namespace

}  // namespace mbkit::mbstring

extern "C" MBKIT_API bool mbstrcheckclass(const char *s, int *bad_offset, int test) {
    using namespace mbkit::mbstring;
    const auto &d = guarded_native();
    if (s == nullptr) return false;
    const char *p = s;
    for (;;) {
        int len = d.char_length(p, mbkit::codeset::probe_length(d));
        if (len <= 0 || !character_passes(d, p, len, test)) break;
        p += len;
    }
    if (*p == '\0') return true;
    if (bad_offset != nullptr) *bad_offset = static_cast<int>(p - s);
    return false;
}
