#ifndef MBKIT_OSRUNTIME_H
#define MBKIT_OSRUNTIME_H

/* mbkit: UTF-8 wrappers of the runtime library's file functions and strftime. */

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>

#include "mbkit/export.h"
#include "mbkit/wintypes.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 801: fopen, or _wfopen with both texts converted. Returns: stream or null. */
MBKIT_API FILE *u8fopen(const char *path, const char *mode);
/* 802: freopen, or _wfreopen with both texts converted. Returns: stream or
   null. */
MBKIT_API FILE *u8freopen(const char *path, const char *mode, FILE *stream);
/* 803: remove, or _wremove with the path converted. Returns: int: 0 or -1. */
MBKIT_API int u8remove(const char *path);
/* 807: strftime, or wcsftime on the converted format with the result converted
   back. Returns: unsigned 64-bit count. */
MBKIT_API size_t u8strftime(char *buf, size_t size, const char *format,
                            const struct tm *t);
/* 808: rename, or _wrename with both paths converted. Returns: int: 0 or -1. */
MBKIT_API int u8rename(const char *oldpath, const char *newpath);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_OSRUNTIME_H */
