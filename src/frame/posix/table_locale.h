// POSIX table of the locale family (locale_info.cpp, locale_datetime.cpp).
#pragma once

#include "frame/winsvc.h"

namespace mbkit::win::posix {

int GetLocaleInfoA(LCID lcid, LCTYPE type, LPSTR buffer, int count);
int GetLocaleInfoW(LCID lcid, LCTYPE type, LPWSTR buffer, int count);
int GetDateFormatA(LCID lcid, DWORD flags, const SYSTEMTIME *date, LPCSTR format, LPSTR out,
                   int count);
int GetDateFormatW(LCID lcid, DWORD flags, const SYSTEMTIME *date, LPCWSTR format, LPWSTR out,
                   int count);
int GetTimeFormatA(LCID lcid, DWORD flags, const SYSTEMTIME *time, LPCSTR format, LPSTR out,
                   int count);
int GetTimeFormatW(LCID lcid, DWORD flags, const SYSTEMTIME *time, LPCWSTR format, LPWSTR out,
                   int count);

inline constexpr LocaleFamily kLocale = {
    .GetLocaleInfoA = GetLocaleInfoA,
    .GetLocaleInfoW = GetLocaleInfoW,
    .GetDateFormatA = GetDateFormatA,
    .GetDateFormatW = GetDateFormatW,
    .GetTimeFormatA = GetTimeFormatA,
    .GetTimeFormatW = GetTimeFormatW,
};

}  // namespace mbkit::win::posix
