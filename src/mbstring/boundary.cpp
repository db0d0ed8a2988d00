// Measuring characters: first-character and whole-prefix lengths, the end
// of the character at an offset, validity, and the native codeset's kind.
#include <cstring>

#include "mbkit/mbstring.h"
#include "mbstring/walk.h"

using namespace mbkit;
using mbstring::CodesetDescriptor;
using mbstring::kNoBound;

namespace {

// The first character's length, or 1 when it is invalid or incomplete so
// that a caller can always advance; 0 for an empty string.
int first_char_length(const CodesetDescriptor &d, const char *s) {
    codeset::Step st = codeset::step(d, s, kNoBound, 1);
    if (*s == '\0') return static_cast<int>(st.bytes);
    return st.chars == 1 ? static_cast<int>(st.bytes) : 1;
}

int whole_length(const CodesetDescriptor &d, const char *s, int n) {
    if (n <= 0) return 0;
    return static_cast<int>(codeset::step(d, s, static_cast<uint64_t>(n), kNoBound).bytes);
}

}  // namespace

extern "C" MBKIT_API size_t mbstrnlen(const char *s, size_t n) {
    return n == 0 ? 0 : strnlen(s, n);
}

extern "C" MBKIT_API int mbfirstcharlen(const char *s) {
    return first_char_length(mbstring::guarded_native(), s);
}

extern "C" MBKIT_API int mbfirstcharlen_cs(const char *s, int codeset) {
    return first_char_length(codeset::descriptor_or_western(codeset), s);
}

extern "C" MBKIT_API int mbwholelen(const char *s, int n) {
    return whole_length(mbstring::guarded_native(), s, n);
}

extern "C" MBKIT_API int mbwholelen_cs(const char *s, int n, int codeset) {
    return whole_length(codeset::descriptor_or_western(codeset), s, n);
}

extern "C" MBKIT_API int mbutf8wholelen(const char *s, unsigned int n) {
    uint64_t bound = n > kNoBound ? kNoBound : n;
    return static_cast<int>(codeset::step_utf8(s, bound, kNoBound).bytes);
}

// off must be a character boundary (in UTF-8 also between a base and its
// marks) with a character starting there.
extern "C" MBKIT_API int mbcharend(const char *s, int off) {
    const CodesetDescriptor &d = mbstring::guarded_native();
    if (off < 0) return 0;
    auto uoff = static_cast<uint64_t>(off);
    if (mbstring::is_single_byte(d)) {
        if (strnlen(s, uoff) < uoff || s[off] == '\0') return 0;
        return off + 1;
    }
    if (codeset::step(d, s, uoff, kNoBound).bytes < uoff || s[off] == '\0') return 0;
    int len = mbstring::char_length_at(d, s + off);
    return len > 0 ? off + len : 0;
}

extern "C" MBKIT_API const char *mbcharendptr(const char *s, int off) {
    int end = mbcharend(s, off);
    return end == 0 ? nullptr : s + end;
}

extern "C" MBKIT_API bool mbisvalid_cs(const char *s, int *bad_offset, int codeset) {
    if (s == nullptr) return false;
    const CodesetDescriptor &d = codeset::descriptor_or_western(codeset);
    if (mbstring::is_single_byte(d)) return true;
    uint64_t valid = codeset::step(d, s, kNoBound, kNoBound).bytes;
    if (bad_offset != nullptr) *bad_offset = static_cast<int>(valid);
    return s[valid] == '\0';
}

extern "C" MBKIT_API bool mbisnativemultibyte(void) {
    return mbstring::is_multibyte(mbstring::guarded_native());
}

extern "C" MBKIT_API int mbisnativejapanese(void) {
    return (mbstring::guarded_native().flags & codeset::kFlagJapanese) ? 1 : 0;
}
