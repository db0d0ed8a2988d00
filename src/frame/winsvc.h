// The seam to the Windows services the library relies on.
//
// Library code calls these services by their Windows names and meanings,
// always through win::services(), a table of function pointers. On POSIX the
// table starts out pointing at the layer in frame/posix/; on Windows it would
// point at the real services. Tests replace single entries with fakes
// (win::ScopedService) and observe the calls.
//
// Each issue that needs another service adds a pointer to the table, the POSIX
// implementation in frame/posix/, and an inline wrapper below.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <utility>

#include "mbkit/wintypes.h"

namespace mbkit::win {

// ---- runtime library time types ----
using time64_t = int64_t;  // __time64_t: seconds since 1970-01-01 UTC

// struct __timeb64 of the runtime library.
struct timeb64 {
    time64_t time;           // seconds since 1970-01-01 UTC
    unsigned short millitm;  // milliseconds
    short timezone;          // minutes west of UTC (standard time)
    short dstflag;           // non-zero while daylight-saving time is in force
};

struct Services {
    // ---- language, locale, code page ----
    LANGID (*GetUserDefaultLangID)();
    LANGID (*GetSystemDefaultLangID)();
    LCID (*GetUserDefaultLCID)();
    UINT (*GetACP)();

    // ---- critical sections ----
    void (*InitializeCriticalSection)(LPCRITICAL_SECTION);
    void (*EnterCriticalSection)(LPCRITICAL_SECTION);
    void (*LeaveCriticalSection)(LPCRITICAL_SECTION);
    void (*DeleteCriticalSection)(LPCRITICAL_SECTION);

    // ---- UTF-8 / UTF-16 (code page 65001) ----
    int (*MultiByteToWideChar)(UINT codepage, DWORD flags, const char *src, int src_len, WCHAR *dst,
                               int dst_len);
    int (*WideCharToMultiByte)(UINT codepage, DWORD flags, const WCHAR *src, int src_len, char *dst,
                               int dst_len, const char *default_char, BOOL *used_default);

    // ---- local memory blocks ----
    HLOCAL (*LocalAlloc)(UINT flags, std::size_t bytes);
    HLOCAL (*LocalFree)(HLOCAL block);

    // ---- last error (per thread) ----
    void (*SetLastError)(DWORD);
    DWORD (*GetLastError)();

    // ---- runtime library: 64-bit time functions (MSVCRT meanings) ----
    // Times before 1970 and after the year 3000 are rejected (-1 or null);
    // the calendar results live in per-thread storage of the runtime.
    time64_t (*_time64)(time64_t *out);
    time64_t (*_mktime64)(struct tm *t);
    struct tm *(*_gmtime64)(const time64_t *t);
    struct tm *(*_localtime64)(const time64_t *t);
    char *(*_ctime64)(const time64_t *t);
    void (*_ftime64)(timeb64 *out);
    char *(*asctime)(const struct tm *t);
    // ---- runtime byte-string comparison, MSVCRT meanings ----
    // ASCII-case-insensitive comparison in the C locale: both bytes are
    // lower-cased (A-Z only) and the result is their difference; a null
    // argument gives _NLSCMPERROR (2147483647) with errno EINVAL.
    int (*_stricmp)(const char *a, const char *b);
    int (*_strnicmp)(const char *a, const char *b, std::size_t n);
    // ---- runtime routines with MSVCRT meanings (print and number parsing) ----
    // _vsnprintf: formats at most count bytes. Output shorter than count is
    // terminated and its length returned; output of exactly count bytes is
    // stored unterminated and count returned; longer output stores its first
    // count bytes unterminated and returns -1.
    int (*_vsnprintf)(char *buffer, std::size_t count, const char *format, va_list ap);
    // strtol / strtoul with a 32-bit long: out-of-range values clamp to the
    // 32-bit limits with errno ERANGE; strtoul negates a leading '-' in 32 bits.
    long (*strtol)(const char *text, char **end, int base);
    unsigned long (*strtoul)(const char *text, char **end, int base);
};

// The active table. Library code reads it on every call; the accessor is
// inline so that a service costs one indirect call.
extern Services g_active_services;
inline Services &services() {
    return g_active_services;
}

// The table as the platform layer provides it.
const Services &platform_services();

// Replaces one entry of the active table for the lifetime of the object.
// Test use only; not thread-safe against concurrent library calls.
template <typename Fn>
class ScopedService {
  public:
    ScopedService(Fn Services::*member, Fn fake) : member_(member), saved_(services().*member) {
        services().*member_ = fake;
    }
    ~ScopedService() { services().*member_ = saved_; }
    ScopedService(const ScopedService &) = delete;
    ScopedService &operator=(const ScopedService &) = delete;

  private:
    Fn Services::*member_;
    Fn saved_;
};

// ---- wrappers with the Windows names ----
inline LANGID GetUserDefaultLangID() {
    return services().GetUserDefaultLangID();
}
inline LANGID GetSystemDefaultLangID() {
    return services().GetSystemDefaultLangID();
}
inline LCID GetUserDefaultLCID() {
    return services().GetUserDefaultLCID();
}
inline UINT GetACP() {
    return services().GetACP();
}
inline void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    services().InitializeCriticalSection(cs);
}
inline void EnterCriticalSection(LPCRITICAL_SECTION cs) {
    services().EnterCriticalSection(cs);
}
inline void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
    services().LeaveCriticalSection(cs);
}
inline void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    services().DeleteCriticalSection(cs);
}
inline int MultiByteToWideChar(UINT cp, DWORD flags, const char *src, int src_len, WCHAR *dst,
                               int dst_len) {
    return services().MultiByteToWideChar(cp, flags, src, src_len, dst, dst_len);
}
inline int WideCharToMultiByte(UINT cp, DWORD flags, const WCHAR *src, int src_len, char *dst,
                               int dst_len, const char *default_char = nullptr,
                               BOOL *used_default = nullptr) {
    return services().WideCharToMultiByte(cp, flags, src, src_len, dst, dst_len, default_char,
                                          used_default);
}
inline HLOCAL LocalAlloc(UINT flags, std::size_t bytes) {
    return services().LocalAlloc(flags, bytes);
}
inline HLOCAL LocalFree(HLOCAL block) {
    return services().LocalFree(block);
}
inline void SetLastError(DWORD e) {
    services().SetLastError(e);
}
inline DWORD GetLastError() {
    return services().GetLastError();
}
inline int _vsnprintf(char *buffer, std::size_t count, const char *format, va_list ap) {
    return services()._vsnprintf(buffer, count, format, ap);
}
inline long strtol(const char *text, char **end, int base) {
    return services().strtol(text, end, base);
}
inline unsigned long strtoul(const char *text, char **end, int base) {
    return services().strtoul(text, end, base);
}

// ---- runtime library: 64-bit time functions ----
inline time64_t _time64(time64_t *out) {
    return services()._time64(out);
}
inline time64_t _mktime64(struct tm *t) {
    return services()._mktime64(t);
}
inline struct tm *_gmtime64(const time64_t *t) {
    return services()._gmtime64(t);
}
inline struct tm *_localtime64(const time64_t *t) {
    return services()._localtime64(t);
}
inline char *_ctime64(const time64_t *t) {
    return services()._ctime64(t);
}
inline void _ftime64(timeb64 *out) {
    services()._ftime64(out);
}
inline char *asctime(const struct tm *t) {
    return services().asctime(t);
}
// ---- runtime byte-string comparison, MSVCRT meanings ----
inline int _stricmp(const char *a, const char *b) {
    return services()._stricmp(a, b);
}
inline int _strnicmp(const char *a, const char *b, std::size_t n) {
    return services()._strnicmp(a, b, n);
}

}  // namespace mbkit::win
