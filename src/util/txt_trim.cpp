// Blank trimming: txttrimcopy (spaces, tabs, trailing newlines and periods,
// boundary-safe copy) and txttrim (spaces only, in place).
#include <cstring>

#include "mbkit/mbstring.h"
#include "mbkit/txt.h"

namespace {

inline bool leading_blank(char c) {
    return c == ' ' || c == '\t';
}
inline bool trailing_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '.';
}

}  // namespace

extern "C" MBKIT_API void txttrimcopy(char *dst, const char *src) {
    if (dst == nullptr) return;
    *dst = '\0';
    if (src == nullptr) return;
    while (leading_blank(*src))
        ++src;
    size_t n = std::strlen(src);
    while (n > 0 && trailing_blank(src[n - 1]))
        --n;
    if (n == 0) return;
    // A multibyte native codeset cuts the copy in front of an invalid
    // character and pads the rest of the n bytes with NULs.
    mbstrncpy(dst, src, n);
    dst[n] = '\0';
}

extern "C" MBKIT_API void txttrim(char *s) {
    if (s == nullptr || *s == '\0') return;
    size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == ' ')
        --n;
    s[n] = '\0';
    size_t lead = std::strspn(s, " ");
    if (lead > 0) std::memmove(s, s + lead, n - lead + 1);
}
