// Case-insensitive and first-character comparison in the native codeset:
// single-byte codesets through the runtime, UTF-8 by code points and their
// case folding, the other multibyte codesets by character walks.
#include <cstring>

#include "codeset/registry.h"
#include "frame/winsvc.h"
#include "mbkit/mbstring.h"
#include "mbstring/compare_internal.h"

using namespace mbkit;
using mbstring::guarded_native;
using mbstring::is_utf8;
using mbstring::sign_of;

namespace {

// The length of the first character within n bytes; 0 when it is invalid or
// does not fit in them.
inline int first_length(const codeset::CodesetDescriptor &d, const char *p, uint64_t n) {
    int len = d.char_length(p, n);
    return (len < 0 || static_cast<uint64_t>(len) > n) ? 0 : len;
}

}  // namespace

extern "C" MBKIT_API int mbstricmp(const char *a, const char *b) {
    const auto &d = guarded_native();
    if (a == nullptr || b == nullptr) return 0;
    if (d.max_char_length == 1) return win::_stricmp(a, b);
    if (is_utf8(d)) return mbstring::utf8_fold_compare(a, b, codeset::kNoBound);
    return mbstring::walk_fold_compare(d, a, b);
}

extern "C" MBKIT_API int mbstrnicmp(const char *a, const char *b, size_t n) {
    // Null strings compare equal, as in mbstricmp, rather than being read.
    const auto &d = guarded_native();
    if (a == nullptr || b == nullptr) return 0;
    if (d.max_char_length == 1 || n == 0) return win::_strnicmp(a, b, n);
    if (is_utf8(d)) return mbstring::utf8_fold_compare(a, b, n);
    return mbstring::walk_fold_compare_n(d, a, b, n);
}

extern "C" MBKIT_API int mbcharcmp(const char *a, const char *b, size_t n) {
    const auto &d = guarded_native();
    if (a == nullptr || b == nullptr) return 0;
    if (d.max_char_length == 1)
        return sign_of(static_cast<int>(static_cast<uint8_t>(*a)) - static_cast<uint8_t>(*b));
    int l1 = first_length(d, a, n);
    int l2 = first_length(d, b, n);
    if (l1 != l2) return sign_of(l1 - l2);
    return sign_of(std::strncmp(a, b, static_cast<size_t>(l1)));
}
