// Case-insensitive comparison by character walks in the legacy multibyte
// codesets, where only one-byte characters have a case.
#include <cstring>

#include "mbstring/compare_ascii.h"
#include "mbstring/compare_internal.h"

namespace mbkit::mbstring {

namespace {

inline bool on_ascii(const char *p) {
    return static_cast<uint8_t>(*p - 1) < 0x7F;
}

// Whether b starts with the len bytes of the complete character at a; stops
// at the first difference, so it reads no further into b than its terminator.
inline bool same_bytes(const char *a, const char *b, int len) {
    for (int i = 0; i < len; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Two characters of equal length len > 0, both complete.
inline int compare_characters(const char *a, const char *b, int len) {
    if (len == 1) return c_tolower(static_cast<uint8_t>(*a)) - c_tolower(static_cast<uint8_t>(*b));
    return std::memcmp(a, b, static_cast<std::size_t>(len));
}

}  // namespace

int walk_fold_compare(const codeset::CodesetDescriptor &d, const char *a, const char *b) {
    const uint64_t avail = codeset::probe_length(d);
    // 01-7F are one-byte characters in every legacy length rule, so the
    // equal ASCII prefix is skipped in one go. With a maximum length of 0
    // every length below is 0 and the strings are equal at once.
    const bool fast = avail != 0;
    for (;;) {
        if (fast && on_ascii(a)) {
            std::size_t skip = ascii_equal_prefix(a, b, SIZE_MAX);
            a += skip;
            b += skip;
        }
        int l1 = d.char_length(a, avail);
        if (l1 > 1 && same_bytes(a, b, l1)) {
            // The same bytes make the same character of the same length.
            a += l1;
            b += l1;
            continue;
        }
        int l2 = d.char_length(b, avail);
        if (l1 < 0) l1 = 0;
        if (l2 < 0) l2 = 0;
        if (l1 != l2) return l1 < l2 ? -1 : 1;
        if (l1 == 0) return 0;
        int diff = compare_characters(a, b, l1);
        if (diff != 0) return sign_of(diff);
        a += l1;
        b += l1;
    }
}

int walk_fold_compare_n(const codeset::CodesetDescriptor &d, const char *a, const char *b,
                        uint64_t n) {
    auto fitting_length = [](const codeset::CodesetDescriptor &desc, const char *p, uint64_t left) {
        int len = desc.char_length(p, left);
        return (len <= 0 || static_cast<uint64_t>(len) > left) ? 0 : len;
    };
    uint64_t left = n;
    for (;;) {
        if (left != 0 && on_ascii(a)) {
            std::size_t skip = ascii_equal_prefix(a, b, left);
            a += skip;
            b += skip;
            left -= skip;
        }
        int l1 = fitting_length(d, a, left);
        if (l1 > 1 && same_bytes(a, b, l1)) {
            a += l1;
            b += l1;
            left -= static_cast<uint64_t>(l1);
            continue;
        }
        int l2 = fitting_length(d, b, left);
        if (l1 != l2 || l1 == 0) return sign_of(l1 - l2);
        int diff = compare_characters(a, b, l1);
        if (diff != 0) return sign_of(diff);
        a += l1;
        b += l1;
        left -= static_cast<uint64_t>(l1);
    }
}

}  // namespace mbkit::mbstring
