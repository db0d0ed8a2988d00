// The cut rule of the print engine: the longest prefix of a text, at most a
// given number of bytes, that ends on a character boundary of the native
// codeset. The caller has run the lazy initialisation guard.
#pragma once

#include <cstdint>

namespace mbkit::fmtio {

// Bytes of s to keep so that at most limit bytes remain and no character of
// the native codeset is split: strnlen(s, limit) when s ends (NUL) within
// limit; otherwise, in a multibyte native codeset, the whole-character prefix
// within limit bytes (which also stops in front of an invalid character).
// Reads at most limit bytes of s.
uint64_t cut_whole_prefix(const char *s, uint64_t limit);

}  // namespace mbkit::fmtio
