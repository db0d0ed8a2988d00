// The paths of the conversion engine, each in a sized form.
//
// Every path reads the NUL-terminated src and writes into out, which has room
// for cap bytes including the terminator (cap >= 1). It never writes beyond
// cap; when the output does not fit it stops in front of the first character
// that does not, and out stays NUL-terminated.
#pragma once

#include <cstddef>

#include "codeset/converted.h"
#include "codeset/registry.h"

namespace mbkit::codeset {

// The dispatch of the engine: copy, ICU, through Shift_JIS or legacy.
Converted convert_pair(const char *src, int from, char *out, std::size_t cap, int to);

// Copies src, cutting in front of a whole character of d (byte-wise when d
// is null or single-byte) when it does not fit.
Converted copy_whole_characters(const CodesetDescriptor *d, const char *src, char *out,
                                std::size_t cap);

// Through a pair of ICU converters named by the descriptors; an empty string
// when either has no converter or either converter does not open.
Converted convert_with_icu(const CodesetDescriptor &from, const CodesetDescriptor &to,
                           const char *src, char *out, std::size_t cap);

// EUC-JP to UTF-8 or UTF-8 to EUC-JP, through Shift_JIS chunk by chunk.
Converted convert_through_shift_jis(const char *src, int from, char *out, std::size_t cap, int to);

inline Converted empty_output(char *out) {
    out[0] = '\0';
    return {0, false};
}

}  // namespace mbkit::codeset
