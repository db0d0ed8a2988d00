// The texts FormatMessage formats and LoadString copies: message-table
// entries of data-file modules, string-table entries, and the library's own
// short texts of the system error codes it produces.
#pragma once

#include <optional>
#include <string>

#include "frame/posix/pe_image.h"
#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

// The language of resource (type, name) to use for a requested language:
// a given language must exist as it is; 0 and LANG_USER_DEFAULT take the
// user's language, then a language of the same primary language (default
// sublanguage first), then any language of the module, as the Windows
// loader does (LANG_SYSTEM_DEFAULT the same from the system's language).
// Nothing with error set (ERROR_RESOURCE_TYPE_NOT_FOUND, ..._LANG_NOT_FOUND).
std::optional<uint16_t> resource_language(const PeImage &image, uint16_t type, uint16_t name,
                                          DWORD requested, DWORD &error);

// Message id of a module's message table, as UTF-16; nothing with error set.
std::optional<std::u16string> module_message(HMODULE module, DWORD id, DWORD language,
                                             DWORD &error);

// The library's text for a system error code (ending in CR LF, as the
// system's do), else nothing with ERROR_MR_MID_NOT_FOUND.
std::optional<std::u16string> system_message(DWORD id, DWORD language, DWORD &error);

// The default ANSI code page of a language (1252 for 0x409, 932 for 0x411).
UINT ansi_page_for_language(LANGID language);

// Bytes in a Windows code page as UTF-16 (up to the first NUL); nothing
// when the code page is unknown.
std::optional<std::u16string> decode_code_page(UINT page, Bytes bytes);

}  // namespace mbkit::win::posix
