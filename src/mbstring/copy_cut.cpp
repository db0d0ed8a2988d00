// The copy family: copies and cuts that never split a character.
//
// One cut rule serves them all. For a source src and a byte limit m, the
// length kept is strnlen(src, m); only when the source reaches the limit
// (no NUL within m bytes) in a multibyte native codeset is it shortened to
// the whole-character prefix within m bytes. A long source is therefore also
// cut in front of its first invalid character, while a short one is taken
// whole, invalid bytes included.
#include <cstring>

#include "mbkit/mbstring.h"
#include "mbstring/ascii_scan.h"
#include "mbstring/walk.h"

using namespace mbkit;
using mbstring::CodesetDescriptor;
using mbstring::kNoBound;

namespace {

// The multibyte cut of a source with no NUL in its first m bytes.
size_t cut_long_source(const CodesetDescriptor &d, const char *src, size_t m, size_t ascii) {
    if (ascii == m) return m;
    return ascii + codeset::step(d, src + ascii, m - ascii, kNoBound).bytes;
}

size_t cut_whole_prefix(const CodesetDescriptor &d, const char *src, size_t m) {
    size_t len = strnlen(src, m < kNoBound ? m : kNoBound);
    if (len != m || !mbstring::is_multibyte(d)) return len;
    // An ASCII run is whole characters in every multibyte codeset, and the
    // walk by bytes may restart at its end.
    return cut_long_source(d, src, m, mbstring::high_byte_offset(src, m));
}

// Copies the cut of src under the limit n to dst; returns its length.
size_t copy_whole_prefix(const CodesetDescriptor &d, char *dst, const char *src, size_t n) {
    size_t len = strnlen(src, n);
    if (len != n || !mbstring::is_multibyte(d)) {
        std::memcpy(dst, src, len);
        return len;
    }
    size_t ascii = mbstring::copy_ascii_prefix(dst, src, n);
    len = cut_long_source(d, src, n, ascii);
    std::memcpy(dst + ascii, src + ascii, len - ascii);
    return len;
}

}  // namespace

extern "C" MBKIT_API char *mbstrncpy(char *dst, const char *src, size_t n) {
    const CodesetDescriptor &d = mbstring::guarded_native();
    if (src == nullptr || dst == nullptr || n >= kNoBound) return dst;
    // strncpy is exactly the cut of a single-byte codeset.
    if (!mbstring::is_multibyte(d)) return strncpy(dst, src, n);
    size_t len = copy_whole_prefix(d, dst, src, n);
    if (len < n) std::memset(dst + len, 0, n - len);
    return dst;
}

extern "C" MBKIT_API size_t mbstrncpylen(char *dst, const char *src, size_t n) {
    const CodesetDescriptor &d = mbstring::guarded_native();
    if (src == nullptr || dst == nullptr || n >= kNoBound) return 0;
    size_t len = copy_whole_prefix(d, dst, src, n);
    if (len < n) dst[len] = '\0';
    return len;
}

extern "C" MBKIT_API size_t mbcutlen(const char *s, size_t n) {
    return cut_whole_prefix(mbstring::guarded_native(), s, n);
}

// Returns strlen(src): a result of size or more tells that the text was cut.
extern "C" MBKIT_API size_t mbstrlcpy(char *dst, const char *src, size_t size) {
    if (size == 0) return 0;
    size_t len = cut_whole_prefix(mbstring::guarded_native(), src, size - 1);
    std::memcpy(dst, src, len);
    dst[len] = '\0';
    return len + strlen(src + len);
}

// Source and destination may overlap.
extern "C" MBKIT_API size_t mbstrlcpyn(char *dst, size_t size, const char *src, size_t n) {
    if (size == 0) return 0;
    size_t len = cut_whole_prefix(mbstring::guarded_native(), src, n < size ? n : size - 1);
    if (len > 0) std::memmove(dst, src, len);
    dst[len] = '\0';
    return len;
}
