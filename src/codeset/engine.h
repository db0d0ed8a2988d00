// The conversion engine in a sized form, for the library's own callers (MIME
// words, file and line conversion, definition files), which know the real
// room of their output buffer.
#pragma once

#include <cstddef>

#include "codeset/converted.h"  // the room a conversion needs

namespace mbkit::codeset {

// Converts the NUL-terminated src from codeset from to codeset to into out,
// which has room for out_cap bytes including the terminator (out_cap >= 1).
// Never writes beyond out_cap; output that does not fit is cut in front of a
// whole character and out stays NUL-terminated. Returns the number of bytes
// written before the terminator. mbconvert is this call with a capacity of
// 3 * strlen(src) + 1.
std::size_t convert(const char *src, int from, char *out, std::size_t out_cap, int to);

// How the engine converts from codeset from to codeset to: the one decision
// behind every conversion, for callers that choose their own path by it.
enum class PairMethod {
    kCopy,             // the same id, or a pair without a conversion: bytes copied
    kEmpty,            // an unknown id or a wide-form side: empty output
    kThroughShiftJis,  // EUC-JP <-> UTF-8: the arithmetic, then ICU's Shift_JIS
    kIcu,              // a UTF-8 handling side: ICU
    kLegacy,           // Japanese pairs and Big5 <-> EUC-TW: the arithmetic routines
};
PairMethod pair_method(int from, int to);

}  // namespace mbkit::codeset
