// Seam family: language and locale identifiers, the ANSI code page, and the
// conversions between code pages and UTF-16. Included through frame/winsvc.h.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::win {

struct LanguageFamily {
    LANGID (*GetUserDefaultLangID)();
    LANGID (*GetSystemDefaultLangID)();
    LCID (*GetUserDefaultLCID)();
    UINT (*GetACP)();
    // Code page 65001 exactly as Windows converts it; other code pages
    // through the ICU converter of that page (see frame/posix/code_pages).
    int (*MultiByteToWideChar)(UINT codepage, DWORD flags, LPCSTR src, int src_len, LPWSTR dst,
                               int dst_len);
    int (*WideCharToMultiByte)(UINT codepage, DWORD flags, LPCWSTR src, int src_len, LPSTR dst,
                               int dst_len, LPCSTR default_char, LPBOOL used_default);
};

inline LanguageFamily &language_family();

inline LANGID GetUserDefaultLangID() {
    return language_family().GetUserDefaultLangID();
}
inline LANGID GetSystemDefaultLangID() {
    return language_family().GetSystemDefaultLangID();
}
inline LCID GetUserDefaultLCID() {
    return language_family().GetUserDefaultLCID();
}
inline UINT GetACP() {
    return language_family().GetACP();
}
inline int MultiByteToWideChar(UINT cp, DWORD flags, LPCSTR src, int src_len, LPWSTR dst,
                               int dst_len) {
    return language_family().MultiByteToWideChar(cp, flags, src, src_len, dst, dst_len);
}
inline int WideCharToMultiByte(UINT cp, DWORD flags, LPCWSTR src, int src_len, LPSTR dst,
                               int dst_len, LPCSTR default_char = nullptr,
                               LPBOOL used_default = nullptr) {
    return language_family().WideCharToMultiByte(cp, flags, src, src_len, dst, dst_len,
                                                 default_char, used_default);
}

}  // namespace mbkit::win
