// Seam family: locale data and date and time formatting for an LCID.
// Included through frame/winsvc.h.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::win {

// Lets locale queries and date and time formatting be redirected at run time, with callers still
// using the Windows names. A wrapper obtains the family from the active table and forwards its
// arguments and result untouched, so buffer handling and errors are the business of the entry it
// reaches. Narrow and wide entries are replaced separately.
struct LocaleFamily {
    int (*GetLocaleInfoA)(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);
    int (*GetLocaleInfoW)(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData);
    int (*GetDateFormatA)(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpDate, LPCSTR lpFormat,
                          LPSTR lpDateStr, int cchDate);
    int (*GetDateFormatW)(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpDate, LPCWSTR lpFormat,
                          LPWSTR lpDateStr, int cchDate);
    int (*GetTimeFormatA)(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpTime, LPCSTR lpFormat,
                          LPSTR lpTimeStr, int cchTime);
    int (*GetTimeFormatW)(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpTime, LPCWSTR lpFormat,
                          LPWSTR lpTimeStr, int cchTime);
};

// Defined in winsvc.h once Services is complete; this declaration lets the wrappers below compile
// before that.
inline LocaleFamily &locale_family();

// With cchData 0 the Windows contract returns the needed size including the NUL, so a value of two
// characters gives 3.
inline int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData) {
    return locale_family().GetLocaleInfoA(Locale, LCType, lpLCData, cchData);
}
inline int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData) {
    return locale_family().GetLocaleInfoW(Locale, LCType, lpLCData, cchData);
}
inline int GetDateFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpDate, LPCSTR lpFormat,
                          LPSTR lpDateStr, int cchDate) {
    return locale_family().GetDateFormatA(Locale, dwFlags, lpDate, lpFormat, lpDateStr, cchDate);
}
inline int GetDateFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpDate, LPCWSTR lpFormat,
                          LPWSTR lpDateStr, int cchDate) {
    return locale_family().GetDateFormatW(Locale, dwFlags, lpDate, lpFormat, lpDateStr, cchDate);
}
// As on Windows, a null lpTime means the current time and a null lpFormat the locale's own format;
// the wrapper passes both nulls on.
inline int GetTimeFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpTime, LPCSTR lpFormat,
                          LPSTR lpTimeStr, int cchTime) {
    return locale_family().GetTimeFormatA(Locale, dwFlags, lpTime, lpFormat, lpTimeStr, cchTime);
}
inline int GetTimeFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpTime, LPCWSTR lpFormat,
                          LPWSTR lpTimeStr, int cchTime) {
    return locale_family().GetTimeFormatW(Locale, dwFlags, lpTime, lpFormat, lpTimeStr, cchTime);
}

}  // namespace mbkit::win
