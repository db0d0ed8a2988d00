// POSIX table of the runtime family (crt_time.cpp, runtime_compare.cpp,
// msvcrt_format_numbers.cpp, runtime_streams.cpp, runtime_chsize.cpp).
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
    .fopen = runtime_unimplemented<decltype(RuntimeFamily::fopen)>,
    ._wfopen = runtime_unimplemented<decltype(RuntimeFamily::_wfopen)>,
    .freopen = runtime_unimplemented<decltype(RuntimeFamily::freopen)>,
    ._wfreopen = runtime_unimplemented<decltype(RuntimeFamily::_wfreopen)>,
    .remove = runtime_unimplemented<decltype(RuntimeFamily::remove)>,
    ._wremove = runtime_unimplemented<decltype(RuntimeFamily::_wremove)>,
    .rename = runtime_unimplemented<decltype(RuntimeFamily::rename)>,
    ._wrename = runtime_unimplemented<decltype(RuntimeFamily::_wrename)>,
    ._stat64i32 = runtime_unimplemented<decltype(RuntimeFamily::_stat64i32)>,
    ._wstat64i32 = runtime_unimplemented<decltype(RuntimeFamily::_wstat64i32)>,
    ._chdir = runtime_unimplemented<decltype(RuntimeFamily::_chdir)>,
    ._wchdir = runtime_unimplemented<decltype(RuntimeFamily::_wchdir)>,
    .strftime = runtime_unimplemented<decltype(RuntimeFamily::strftime)>,
    .wcsftime = runtime_unimplemented<decltype(RuntimeFamily::wcsftime)>,
    ._chsize = _chsize,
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
