// The UTF-8 folding comparison.
#include <unicode/uchar.h>

#include "mbstring/compare_ascii.h"
#include "mbstring/compare_internal.h"
#include "mbstring/compare_utf8_decode.h"

namespace mbkit::mbstring {

namespace {

// Compares len bytes of which the first (a lead byte) ends no string.
inline bool same_bytes(const char *a, const char *b, int len) {
    for (int i = 0; i < len; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

int utf8_fold_compare(const char *a, const char *b, uint64_t n) {
    while (n != 0) {
        if (static_cast<uint8_t>(*a - 1) < 0x7F) {  // a stands on ASCII other than NUL
            std::size_t skip = ascii_equal_prefix(a, b, n);
            a += skip;
            b += skip;
            n -= skip;
            if (n == 0) return 0;
        }
        int32_t avail = decode_budget(n);
        CodePoint x = decode_utf8(a, avail);
        if (x.length > 1 && same_bytes(a, b, x.length)) {
            // The same well-formed sequence: the same code point.
            a += x.length;
            b += x.length;
            n -= static_cast<uint64_t>(x.length);
            continue;
        }
        CodePoint y = decode_utf8(b, avail);
        if (x.length != y.length) return x.length < y.length ? -1 : 1;
        if (x.length == 0) return 0;
        if (x.c != y.c) {
            UChar32 fx = u_foldCase(x.c, U_FOLD_CASE_DEFAULT);
            UChar32 fy = u_foldCase(y.c, U_FOLD_CASE_DEFAULT);
            if (fx != fy) return fx < fy ? -1 : 1;
        }
        a += x.length;
        b += x.length;
        n -= static_cast<uint64_t>(x.length);
    }
    return 0;
}

}  // namespace mbkit::mbstring
