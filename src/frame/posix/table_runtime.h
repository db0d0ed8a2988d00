// POSIX table of the runtime family (crt_time.cpp, runtime_compare.cpp,
// msvcrt_format_numbers.cpp, runtime_streams.cpp, runtime_chsize.cpp, runtime_descriptors.cpp,
// runtime_files.cpp, runtime_strftime.cpp).
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

time64_t _time64(time64_t *out);
time64_t _mktime64(struct tm *t);
struct tm *_gmtime64(const time64_t *t);
struct tm *_localtime64(const time64_t *t);
char *_ctime64(const time64_t *t);
void _ftime64(timeb64 *out);
char *asctime(const struct tm *t);
int _stricmp(const char *a, const char *b);
int _strnicmp(const char *a, const char *b, std::size_t n);
int _vsnprintf(char *buffer, std::size_t count, const char *format, va_list ap);
long strtol(const char *text, char **end, int base);
unsigned long strtoul(const char *text, char **end, int base);
int _chsize(int fd, long size);
int _read(int fd, void *buffer, unsigned count);
int _write(int fd, const void *buffer, unsigned count);
int64_t _lseeki64(int fd, int64_t offset, int origin);
int _fstat64i32(int fd, struct _stat64i32 *out);

FILE *fopen(const char *path, const char *mode);
FILE *_wfopen(const WCHAR *path, const WCHAR *mode);
FILE *freopen(const char *path, const char *mode, FILE *stream);
FILE *_wfreopen(const WCHAR *path, const WCHAR *mode, FILE *stream);
int remove(const char *path);
int _wremove(const WCHAR *path);
int rename(const char *old_path, const char *new_path);
int _wrename(const WCHAR *old_path, const WCHAR *new_path);
int _stat64i32(const char *path, struct _stat64i32 *out);
int _wstat64i32(const WCHAR *path, struct _stat64i32 *out);
int _chdir(const char *path);
int _wchdir(const WCHAR *path);
std::size_t strftime(char *buffer, std::size_t size, const char *format, const struct tm *t);
std::size_t wcsftime(WCHAR *buffer, std::size_t size, const WCHAR *format, const struct tm *t);

std::size_t stream_fread(void *buffer, std::size_t size, std::size_t count, FILE *stream);
std::size_t stream_fwrite(const void *buffer, std::size_t size, std::size_t count, FILE *stream);
char *stream_fgets(char *buffer, int size, FILE *stream);
int stream_fputs(const char *text, FILE *stream);
int stream_fflush(FILE *stream);
int stream_fseek(FILE *stream, long offset, int origin);
long stream_ftell(FILE *stream);
int stream_ferror(FILE *stream);
int stream_fclose(FILE *stream);

template <typename Fn>
inline constexpr Fn runtime_unimplemented = unimplemented<Fn, Failure::Errno>;

inline constexpr RuntimeFamily kRuntime = {
    ._time64 = _time64,
    ._mktime64 = _mktime64,
    ._gmtime64 = _gmtime64,
    ._localtime64 = _localtime64,
    ._ctime64 = _ctime64,
    ._ftime64 = _ftime64,
    .asctime = asctime,
    ._stricmp = _stricmp,
    ._strnicmp = _strnicmp,
    ._vsnprintf = _vsnprintf,
    .strtol = strtol,
    .strtoul = strtoul,
    .fopen = fopen,
    ._wfopen = _wfopen,
    .freopen = freopen,
    ._wfreopen = _wfreopen,
    .remove = remove,
    ._wremove = _wremove,
    .rename = rename,
    ._wrename = _wrename,
    ._stat64i32 = _stat64i32,
    ._wstat64i32 = _wstat64i32,
    ._chdir = _chdir,
    ._wchdir = _wchdir,
    .strftime = strftime,
    .wcsftime = wcsftime,
    ._chsize = _chsize,
    ._read = _read,
    ._write = _write,
    ._lseeki64 = _lseeki64,
    ._fstat64i32 = _fstat64i32,
    .fread = stream_fread,
    .fwrite = stream_fwrite,
    .fgets = stream_fgets,
    .fputs = stream_fputs,
    .fflush = stream_fflush,
    .fseek = stream_fseek,
    .ftell = stream_ftell,
    .ferror = stream_ferror,
    .fclose = stream_fclose,
};

}  // namespace mbkit::win::posix
