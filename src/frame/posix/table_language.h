// POSIX table of the language family (locale_ids.cpp, utf16_convert.cpp).
#pragma once

#include "frame/winsvc.h"

namespace mbkit::win::posix {

LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LCID GetUserDefaultLCID();
UINT GetACP();
int MultiByteToWideChar(UINT codepage, DWORD flags, LPCSTR src, int src_len, LPWSTR dst,
                        int dst_len);
int WideCharToMultiByte(UINT codepage, DWORD flags, LPCWSTR src, int src_len, LPSTR dst,
                        int dst_len, LPCSTR default_char, LPBOOL used_default);

inline constexpr LanguageFamily kLanguage = {
    .GetUserDefaultLangID = GetUserDefaultLangID,
    .GetSystemDefaultLangID = GetSystemDefaultLangID,
    .GetUserDefaultLCID = GetUserDefaultLCID,
    .GetACP = GetACP,
    .MultiByteToWideChar = MultiByteToWideChar,
    .WideCharToMultiByte = WideCharToMultiByte,
};

}  // namespace mbkit::win::posix
