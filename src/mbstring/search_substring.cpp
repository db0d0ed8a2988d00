// Substring search at character boundaries: mbstrstr, mbstrrstr and
// mbstrstrindex.
//
// A pattern that starts with a safe byte (and every pattern in a
// single-byte codeset) is found with the runtime's strstr; such a match
// starts at a character boundary. Other patterns are found by the walk over
// characters, which stops at the first invalid character.
#include <cstring>

#include "mbkit/mbstring.h"
#include "mbstring/search_walk.h"

using namespace mbkit;
using mbstring::CodesetDescriptor;

namespace {

// No occurrence of pattern can start between p + 1 and p + i - 1, where i is
// the offset of the second occurrence of the pattern's first byte in it.
size_t restart_offset(const char *pattern) {
    const char *again = std::strchr(pattern + 1, *pattern);
    return again != nullptr ? static_cast<size_t>(again - pattern) : std::strlen(pattern);
}

const char *last_safe_pattern(const char *s, const char *pattern) {
    size_t restart = restart_offset(pattern);
    const char *last = nullptr;
    for (const char *p = std::strstr(s, pattern); p != nullptr;
         p = std::strstr(p + restart, pattern))
        last = p;
    return last;
}

const char *last_pattern_at_boundary(const CodesetDescriptor &d, const char *s,
                                     const char *pattern) {
    const char *last = nullptr;
    for (const char *p = mbstring::find_pattern_at_boundary(d, s, pattern); p != nullptr;) {
        last = p;
        int len = mbstring::char_length_at(d, p);
        if (len <= 0) break;
        p = mbstring::find_pattern_at_boundary(d, p + len, pattern);
    }
    return last;
}

}  // namespace

extern "C" MBKIT_API const char *mbstrstr(const char *s, const char *pattern) {
    return mbstring::substring_search(mbstring::guarded_native(), s, pattern);
}

extern "C" MBKIT_API const char *mbstrrstr(const char *s, const char *pattern) {
    const CodesetDescriptor &d = mbstring::guarded_native();
    if (s == nullptr) return nullptr;
    if (pattern == nullptr || *pattern == '\0') return s;
    if (mbstring::is_safe(d, static_cast<uint8_t>(*pattern))) return last_safe_pattern(s, pattern);
    return last_pattern_at_boundary(d, s, pattern);
}

extern "C" MBKIT_API int mbstrstrindex(const char *s, const char *pattern) {
    const CodesetDescriptor &d = mbstring::guarded_native();
    const char *p = mbstring::substring_search(d, s, pattern);
    if (p == nullptr) return -1;
    auto offset = static_cast<uint64_t>(p - s);
    return static_cast<int>(codeset::step(d, s, offset, mbstring::kNoBound).chars);
}
