// The catalog's message formatting: FormatMessageA outside utf8 mode,
// FormatMessageW with the text converted to UTF-8 inside it. It has the
// shape of the UTF-8 FormatMessage wrapper (flags, source, id, language,
// buffer, size, arguments → length in bytes).
#pragma once

#include <cstdarg>

#include "mbkit/wintypes.h"

namespace mbkit::util {

DWORD catalog_format_message(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPSTR buffer,
                             DWORD size, va_list *arguments);

}  // namespace mbkit::util
