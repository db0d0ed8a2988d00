// Storing a locale text into a caller's buffer with the Windows size rules:
// a count of 0 asks for the size (terminator included); a buffer too small
// is ERROR_INSUFFICIENT_BUFFER and 0; otherwise the count stored with the
// terminator. The narrow forms count bytes of the ANSI code page text.
#pragma once

#include <string>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

int store_wide_result(const std::u16string &text, LPWSTR buffer, int count);
int store_narrow_result(const std::u16string &text, LPSTR buffer, int count);

}  // namespace mbkit::win::posix
