// Shared by the comparison, case, class and collation functions: the native
// descriptor, and the case-insensitive comparisons behind mbstricmp and
// mbstrnicmp, one per way of working other than the single-byte one (which
// is the runtime's).
#pragma once

#include <cstdint>

#include "codeset/native.h"
#include "codeset/registry.h"

namespace mbkit::mbstring {

using codeset::guarded_native;

inline bool is_utf8(const codeset::CodesetDescriptor &d) {
    return (d.flags & codeset::kFlagUtf8) != 0;
}

inline int sign_of(int64_t d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// UTF-8: code point by code point within a budget of n bytes. Code points of
// different encoded lengths order by length (shorter first); a code point
// that does not decode, or the NUL, has length 0, so two strings are equal
// when both end or both stop at an ill-formed sequence at the same place.
// Equal lengths compare by their default case folding. Returns -1, 0 or 1.
int utf8_fold_compare(const char *a, const char *b, uint64_t n);

// Legacy multibyte codesets: character by character, lengths asked with the
// descriptor's maximum character length. A shorter character sorts first,
// an invalid character counts as the end; one-byte characters compare after
// lower-casing, longer ones by their bytes. Returns -1, 0 or 1.
int walk_fold_compare(const codeset::CodesetDescriptor &d, const char *a, const char *b);

// The same within n bytes: lengths are asked with the bytes still allowed,
// and a character that does not fit in them counts as length 0.
int walk_fold_compare_n(const codeset::CodesetDescriptor &d, const char *a, const char *b,
                        uint64_t n);

}  // namespace mbkit::mbstring
