// The POSIX implementations behind the seam's default table.
#pragma once

#include <optional>
#include <string>

#include "frame/winsvc.h"

namespace mbkit::win::posix {

// An environment setting read when a service is called: "0x..." is hexadecimal,
// anything else decimal. Empty, unset or malformed values read as nothing.
std::optional<unsigned long> env_number(const char *name);

// The POSIX locale name in force for character handling (LC_ALL, LC_CTYPE,
// LANG, in that order), or "" when none is set.
std::string posix_locale_name();

LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LCID GetUserDefaultLCID();
UINT GetACP();

void InitializeCriticalSection(LPCRITICAL_SECTION cs);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);

int MultiByteToWideChar(UINT codepage, DWORD flags, const char *src, int src_len, WCHAR *dst,
                        int dst_len);
int WideCharToMultiByte(UINT codepage, DWORD flags, const WCHAR *src, int src_len, char *dst,
                        int dst_len, const char *default_char, BOOL *used_default);

HLOCAL LocalAlloc(UINT flags, std::size_t bytes);
HLOCAL LocalFree(HLOCAL block);

void SetLastError(DWORD error);
DWORD GetLastError();

// The runtime's 64-bit time functions with their MSVCRT meanings (crt_time.cpp).
time64_t _time64(time64_t *out);
time64_t _mktime64(struct tm *t);
struct tm *_gmtime64(const time64_t *t);
struct tm *_localtime64(const time64_t *t);
char *_ctime64(const time64_t *t);
void _ftime64(timeb64 *out);
char *asctime(const struct tm *t);
// Runtime byte-string comparison with MSVCRT meanings (runtime_compare.cpp).
int _stricmp(const char *a, const char *b);
int _strnicmp(const char *a, const char *b, std::size_t n);
// Runtime routines with MSVCRT meanings (msvcrt_format_numbers.cpp).
int _vsnprintf(char *buffer, std::size_t count, const char *format, va_list ap);
long strtol(const char *text, char **end, int base);
unsigned long strtoul(const char *text, char **end, int base);

}  // namespace mbkit::win::posix
