// Text conversions shared by the POSIX layer's narrow (A) and wide (W)
// forms: the narrow forms speak the ANSI code page (GetACP()), the file
// system and standard streams hold UTF-8, the wide forms UTF-16. All go
// through the seam's MultiByteToWideChar / WideCharToMultiByte, so a UTF-8
// ANSI code page is a pass-through and every code page the seam knows works.
#pragma once

#include <unicode/utf16.h>

#include <optional>
#include <string>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

// Length of a NUL-terminated UTF-16 text, in units.
std::size_t wide_length(const WCHAR *text);

// UTF-16 ⇄ UTF-8 (ill-formed input becomes U+FFFD). Null gives nothing.
std::optional<std::string> wide_to_utf8(const WCHAR *text);
std::optional<std::u16string> utf8_to_wide(const char *text);

// ANSI code page ⇄ UTF-16. Characters without a form in the code page
// become '?' (the default character). Null gives nothing.
std::optional<std::u16string> acp_to_wide(const char *text);
std::optional<std::string> wide_to_acp(const WCHAR *text);

// ANSI code page ⇄ UTF-8, for names that cross to the file system.
std::optional<std::string> acp_to_utf8(const char *text);
std::optional<std::string> utf8_to_acp(const char *text);

// Appends code point c (at most U+10FFFF) as one or two UTF-16 units.
inline void append_utf16(std::u16string &out, char32_t c) {
    if (c <= 0xFFFF) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(U16_LEAD(c));
        out += static_cast<char16_t>(U16_TRAIL(c));
    }
}

}  // namespace mbkit::win::posix
