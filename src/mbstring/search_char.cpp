// Searching for a byte that begins a character: mbstrchr, mbstrchrscan and
// mbstrrchr.
//
// A safe byte (one that never occurs inside a multibyte character) is found
// with the runtime's strchr; where an ASCII byte may begin a longer
// character (UTF-8 combining marks) a match counts only when its character
// is that one byte. Any other byte is found by a walk over the characters,
// which never matches a trail byte.
#include <cstring>

#include "mbkit/mbstring.h"
#include "mbstring/search_walk.h"

using namespace mbkit;
using mbstring::CodesetDescriptor;

namespace {

// The character at p is the single byte there.
inline bool one_byte_character(const CodesetDescriptor &d, const char *p) {
    return mbstring::char_length_at(d, p) == 1;
}

const char *safe_byte_search(const CodesetDescriptor &d, const char *s, uint8_t ch) {
    const char *p = std::strchr(s, ch);
    if (ch == 0 || p == nullptr || !mbstring::longer_after_ascii(d)) return p;
    for (;;) {
        int len = mbstring::char_length_at(d, p);
        if (len == 1) return p;
        if (len < 1) return nullptr;
        p = std::strchr(p + len, ch);
        if (p == nullptr) return nullptr;
    }
}

// The last safe byte ch of s. ASCII bytes always begin a character, so the
// candidates may be taken from the end.
const char *last_safe_byte(const CodesetDescriptor &d, const char *s, uint8_t ch) {
    const char *p = std::strrchr(s, ch);
    if (ch == 0 || p == nullptr || !mbstring::longer_after_ascii(d)) return p;
    while (!one_byte_character(d, p)) {
        p = static_cast<const char *>(memrchr(s, ch, static_cast<size_t>(p - s)));
        if (p == nullptr) return nullptr;
    }
    return p;
}

// Byte ch at a character boundary, for a byte that is not safe. The walk
// ends at the terminator, which therefore never matches.
const char *walk_search(const CodesetDescriptor &d, const char *s, uint8_t ch) {
    if (ch == 0) return nullptr;
    return mbstring::find_byte_at_boundary(d, s, ch);
}

const char *char_search(const CodesetDescriptor &d, const char *s, int ch) {
    if (s == nullptr) return nullptr;
    uint8_t b = mbstring::low_byte(ch);
    if (mbstring::is_safe(d, b)) return safe_byte_search(d, s, b);
    return walk_search(d, s, b);
}

}  // namespace

extern "C" MBKIT_API const char *mbstrchr(const char *s, int ch) {
    return char_search(mbstring::guarded_native(), s, ch);
}

// The same search as mbstrchr: both find every byte that is not safe by the
// walk over characters.
extern "C" MBKIT_API const char *mbstrchrscan(const char *s, int ch) {
    return char_search(mbstring::guarded_native(), s, ch);
}

extern "C" MBKIT_API const char *mbstrrchr(const char *s, int ch) {
    const CodesetDescriptor &d = mbstring::guarded_native();
    uint8_t b = mbstring::low_byte(ch);
    if (mbstring::is_safe(d, b)) return last_safe_byte(d, s, b);
    const char *last = nullptr;
    for (const char *p = walk_search(d, s, b); p != nullptr;) {
        last = p;
        p += mbstring::is_single_at_boundary(d, b) ? 1 : mbstring::advance_at(d, p);
        p = walk_search(d, p, b);
    }
    return last;
}
