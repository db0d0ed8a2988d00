// The two conversions between UTF-16 and UTF-8 that every wrapper uses, and
// the UTF-16 length helpers. Both go through the seam's converter with code
// page 65001 and no flags; conversions from UTF-16 pass no default character.
#pragma once

#include <cstddef>

#include "mbkit/wintypes.h"

namespace mbkit::osbridge {

// Converts wide (with its terminator) into out, writing at most size bytes.
// Returns the bytes written including the terminator; 0 when the text does
// not fit or cannot be converted, and then out holds an empty string (never
// a partial, unterminated text). A null out gives 0 and touches nothing; a
// null wide stores an empty string and gives 0; a size of 0 writes nothing
// and returns the size needed; a negative size gives 0.
int utf16ToUtf8(const WCHAR *wide, char *out, int size);

// Converts text (with its terminator) into out, writing at most size units.
// Returns the units written including the terminator, or 0 (either pointer
// null, the text does not fit or cannot be converted); a failed conversion
// into a buffer with room leaves an empty string there.
int utf8ToUtf16(const char *text, WCHAR *out, int size);

// Units in front of the first NUL, looking at no more than limit units.
std::size_t wide_length(const WCHAR *text, std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace mbkit::osbridge
