// Shared helpers of the multibyte string functions: the native descriptor
// after the lazy initialisation guard, and the per-character questions that
// every walk asks of a descriptor.
#pragma once

#include <cstdint>

#include "codeset/native.h"
#include "codeset/registry.h"

namespace mbkit::mbstring {

using codeset::CodesetDescriptor;
using codeset::guarded_native;  // every entry point on the native codeset starts here
using codeset::kNoBound;

inline uint8_t low_byte(int ch) {
    return static_cast<uint8_t>(ch & 0xFF);
}

// More than one byte per character (legacy multibyte codesets and UTF-8).
// The ISO-2022 codesets and UTF-16 (maximum length 0) count as single-byte.
inline bool is_multibyte(const CodesetDescriptor &d) {
    return d.max_char_length > 1;
}

inline bool is_single_byte(const CodesetDescriptor &d) {
    return d.max_char_length == 1;
}

// The byte is a whole character wherever it occurs: a plain byte search for
// it finds only true occurrences.
inline bool is_safe(const CodesetDescriptor &d, uint8_t b) {
    return (d.byte_class[b] & codeset::kByteSafe) != 0;
}

// The byte is a whole character when it stands at a character boundary.
inline bool is_single_at_boundary(const CodesetDescriptor &d, uint8_t b) {
    return (d.byte_class[b] & codeset::kByteSingle) != 0;
}

// An ASCII byte can begin a longer character (UTF-8: combining marks).
inline bool longer_after_ascii(const CodesetDescriptor &d) {
    return (d.flags & codeset::kFlagLongerAfterAscii) != 0;
}

// Length of the character at p, examining at most the codeset's maximum
// character length (0 at NUL, -1 invalid or incomplete: the routines never
// examine bytes past a NUL, so the result never reaches beyond one).
inline int char_length_at(const CodesetDescriptor &d, const char *p) {
    return d.char_length(p, d.max_char_length);
}

// The step of a walk that must always move: an invalid character is passed
// over one byte at a time.
inline int advance_at(const CodesetDescriptor &d, const char *p) {
    int len = char_length_at(d, p);
    return len > 0 ? len : 1;
}

}  // namespace mbkit::mbstring
