// Seam family: runtime-library routines with their MSVCRT meanings: 64-bit
// time, byte-string comparison, formatting and number parsing, the stdio
// streams, and the file-name routines in their narrow and wide forms.
// Failures are reported through errno. Included through frame/winsvc.h.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "mbkit/wintypes.h"

namespace mbkit::win {

using time64_t = int64_t;  // __time64_t: seconds since 1970-01-01 UTC

// struct __timeb64 of the runtime library.
struct timeb64 {
    time64_t time;           // seconds since 1970-01-01 UTC
    unsigned short millitm;  // milliseconds
    short timezone;          // minutes west of UTC (standard time)
    short dstflag;           // non-zero while daylight-saving time is in force
};

struct RuntimeFamily {
    // 64-bit time: times before 1970 and after the year 3000 are rejected
    // (-1 or null); calendar results live in per-thread storage.
    time64_t (*_time64)(time64_t *out);
    time64_t (*_mktime64)(struct tm *t);
    struct tm *(*_gmtime64)(const time64_t *t);
    struct tm *(*_localtime64)(const time64_t *t);
    char *(*_ctime64)(const time64_t *t);
    void (*_ftime64)(timeb64 *out);
    char *(*asctime)(const struct tm *t);

    // ASCII-case-insensitive comparison in the C locale: both bytes are
    // lower-cased (A-Z only) and the result is their difference; a null
    // argument gives _NLSCMPERROR (2147483647) with errno EINVAL.
    int (*_stricmp)(const char *a, const char *b);
    int (*_strnicmp)(const char *a, const char *b, std::size_t n);

    // _vsnprintf: formats at most count bytes. Output shorter than count is
    // terminated and its length returned; output of exactly count bytes is
    // stored unterminated and count returned; longer output stores its first
    // count bytes unterminated and returns -1.
    int (*_vsnprintf)(char *buffer, std::size_t count, const char *format, va_list ap);
    // strtol / strtoul with a 32-bit long: out-of-range values clamp to the
    // 32-bit limits with errno ERANGE; strtoul negates a leading '-' in 32 bits.
    long (*strtol)(const char *text, char **end, int base);
    unsigned long (*strtoul)(const char *text, char **end, int base);

    // File names: the narrow forms take names in the ANSI code page, the
    // wide forms UTF-16. Mode letters as MSVCRT reads them (t, b, +, x).
    FILE *(*fopen)(const char *path, const char *mode);
    FILE *(*_wfopen)(const WCHAR *path, const WCHAR *mode);
    FILE *(*freopen)(const char *path, const char *mode, FILE *stream);
    FILE *(*_wfreopen)(const WCHAR *path, const WCHAR *mode, FILE *stream);
    int (*remove)(const char *path);
    int (*_wremove)(const WCHAR *path);
    int (*rename)(const char *old_path, const char *new_path);
    int (*_wrename)(const WCHAR *old_path, const WCHAR *new_path);
    int (*_stat64i32)(const char *path, struct _stat64i32 *out);
    int (*_wstat64i32)(const WCHAR *path, struct _stat64i32 *out);
    int (*_chdir)(const char *path);
    int (*_wchdir)(const WCHAR *path);
    std::size_t (*strftime)(char *buffer, std::size_t size, const char *format, const struct tm *t);
    std::size_t (*wcsftime)(WCHAR *buffer, std::size_t size, const WCHAR *format,
                            const struct tm *t);
    // Sets the size of the file open on descriptor fd (extends with zeros).
    int (*_chsize)(int fd, long size);
    // Descriptor I/O: _read and _write move at most count bytes and return
    // how many (0 at the end of the file), or -1 with errno (EINTR kept);
    // _lseeki64 gives the new position or -1; _fstat64i32 is _stat64i32 for
    // an open descriptor (EOVERFLOW for a file of 2 GiB or more).
    int (*_read)(int fd, void *buffer, unsigned count);
    int (*_write)(int fd, const void *buffer, unsigned count);
    int64_t (*_lseeki64)(int fd, int64_t offset, int origin);
    int (*_fstat64i32)(int fd, struct _stat64i32 *out);

    // stdio streams, so tests can make a read or a write fail.
    std::size_t (*fread)(void *buffer, std::size_t size, std::size_t count, FILE *stream);
    std::size_t (*fwrite)(const void *buffer, std::size_t size, std::size_t count, FILE *stream);
    char *(*fgets)(char *buffer, int size, FILE *stream);
    int (*fputs)(const char *text, FILE *stream);
    int (*fflush)(FILE *stream);
    int (*fseek)(FILE *stream, long offset, int origin);
    long (*ftell)(FILE *stream);
    int (*ferror)(FILE *stream);
    int (*fclose)(FILE *stream);
};

inline RuntimeFamily &runtime_family();

inline time64_t _time64(time64_t *out) {
    return runtime_family()._time64(out);
}
inline time64_t _mktime64(struct tm *t) {
    return runtime_family()._mktime64(t);
}
inline struct tm *_gmtime64(const time64_t *t) {
    return runtime_family()._gmtime64(t);
}
inline struct tm *_localtime64(const time64_t *t) {
    return runtime_family()._localtime64(t);
}
inline char *_ctime64(const time64_t *t) {
    return runtime_family()._ctime64(t);
}
inline void _ftime64(timeb64 *out) {
    runtime_family()._ftime64(out);
}
inline char *asctime(const struct tm *t) {
    return runtime_family().asctime(t);
}
inline int _stricmp(const char *a, const char *b) {
    return runtime_family()._stricmp(a, b);
}
inline int _strnicmp(const char *a, const char *b, std::size_t n) {
    return runtime_family()._strnicmp(a, b, n);
}
inline int _vsnprintf(char *buffer, std::size_t count, const char *format, va_list ap) {
    return runtime_family()._vsnprintf(buffer, count, format, ap);
}
inline long strtol(const char *text, char **end, int base) {
    return runtime_family().strtol(text, end, base);
}
inline unsigned long strtoul(const char *text, char **end, int base) {
    return runtime_family().strtoul(text, end, base);
}
inline FILE *fopen(const char *path, const char *mode) {
    return runtime_family().fopen(path, mode);
}
inline FILE *_wfopen(const WCHAR *path, const WCHAR *mode) {
    return runtime_family()._wfopen(path, mode);
}
inline FILE *freopen(const char *path, const char *mode, FILE *stream) {
    return runtime_family().freopen(path, mode, stream);
}
inline FILE *_wfreopen(const WCHAR *path, const WCHAR *mode, FILE *stream) {
    return runtime_family()._wfreopen(path, mode, stream);
}
inline int remove(const char *path) {
    return runtime_family().remove(path);
}
inline int _wremove(const WCHAR *path) {
    return runtime_family()._wremove(path);
}
inline int rename(const char *old_path, const char *new_path) {
    return runtime_family().rename(old_path, new_path);
}
inline int _wrename(const WCHAR *old_path, const WCHAR *new_path) {
    return runtime_family()._wrename(old_path, new_path);
}
inline int _stat64i32(const char *path, struct _stat64i32 *out) {
    return runtime_family()._stat64i32(path, out);
}
inline int _wstat64i32(const WCHAR *path, struct _stat64i32 *out) {
    return runtime_family()._wstat64i32(path, out);
}
inline int _chdir(const char *path) {
    return runtime_family()._chdir(path);
}
inline int _wchdir(const WCHAR *path) {
    return runtime_family()._wchdir(path);
}
inline std::size_t strftime(char *buffer, std::size_t size, const char *format,
                            const struct tm *t) {
    return runtime_family().strftime(buffer, size, format, t);
}
inline std::size_t wcsftime(WCHAR *buffer, std::size_t size, const WCHAR *format,
                            const struct tm *t) {
    return runtime_family().wcsftime(buffer, size, format, t);
}
inline int _chsize(int fd, long size) {
    return runtime_family()._chsize(fd, size);
}
inline int _read(int fd, void *buffer, unsigned count) {
    return runtime_family()._read(fd, buffer, count);
}
inline int _write(int fd, const void *buffer, unsigned count) {
    return runtime_family()._write(fd, buffer, count);
}
inline int64_t _lseeki64(int fd, int64_t offset, int origin) {
    return runtime_family()._lseeki64(fd, offset, origin);
}
inline int _fstat64i32(int fd, struct _stat64i32 *out) {
    return runtime_family()._fstat64i32(fd, out);
}
inline std::size_t fread(void *buffer, std::size_t size, std::size_t count, FILE *stream) {
    return runtime_family().fread(buffer, size, count, stream);
}
inline std::size_t fwrite(const void *buffer, std::size_t size, std::size_t count, FILE *stream) {
    return runtime_family().fwrite(buffer, size, count, stream);
}
inline char *fgets(char *buffer, int size, FILE *stream) {
    return runtime_family().fgets(buffer, size, stream);
}
inline int fputs(const char *text, FILE *stream) {
    return runtime_family().fputs(text, stream);
}
inline int fflush(FILE *stream) {
    return runtime_family().fflush(stream);
}
inline int fseek(FILE *stream, long offset, int origin) {
    return runtime_family().fseek(stream, offset, origin);
}
inline long ftell(FILE *stream) {
    return runtime_family().ftell(stream);
}
inline int ferror(FILE *stream) {
    return runtime_family().ferror(stream);
}
inline int fclose(FILE *stream) {
    return runtime_family().fclose(stream);
}

}  // namespace mbkit::win
