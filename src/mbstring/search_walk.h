// The character walks behind the searches of the multibyte string functions.
//
// Each search lets the runtime library find a candidate (strchr, strstr,
// strcspn), then walks characters from the last known boundary up to it: a
// candidate that the walk steps over lies inside a character and is skipped.
// ASCII runs are passed without calling the length routine, since every
// ASCII byte followed by another ASCII byte is a whole character in every
// multibyte codeset. The result is the first character boundary at which
// the walk of the plain algorithm (compare, then advance by one character)
// would have reported the match.
#pragma once

#include <cstddef>

#include "mbstring/walk.h"

namespace mbkit::mbstring {

// The two-byte codesets whose character boundaries can be found backwards
// from any byte by the parity of the run of lead bytes before it.
constexpr int kParityCodesets[] = {5, 7, 9, 11, 13};

// What a walk does at a character the length routine rejects.
enum class OnInvalid {
    kStepByte,  // pass over it one byte at a time
    kStop,      // end the search without a match
};

// First character of s whose first byte is ch (ch != 0), walking with
// OnInvalid::kStepByte.
const char *find_byte_at_boundary(const CodesetDescriptor &d, const char *s, uint8_t ch);

// First character boundary of s where pattern (non-empty) starts; the walk
// stops at the first invalid character.
const char *find_pattern_at_boundary(const CodesetDescriptor &d, const char *s,
                                     const char *pattern);

// First character of s equal to a character of set; the walk stops at the
// first invalid character.
const char *find_char_of_set(const CodesetDescriptor &d, const char *s, const char *set);

// The algorithms of mbstrstr, mbstrpbrk, mbstrcspn and mbstrspn on a given
// descriptor, for callers that have run the guard.
const char *substring_search(const CodesetDescriptor &d, const char *s, const char *pattern);
const char *set_search(const CodesetDescriptor &d, const char *s, const char *set);
size_t set_complement_span(const CodesetDescriptor &d, const char *s, const char *set);
size_t set_span(const CodesetDescriptor &d, const char *s, const char *set);

}  // namespace mbkit::mbstring
