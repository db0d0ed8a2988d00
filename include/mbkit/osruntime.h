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

/* 801 */
MBKIT_API FILE *u8fopen(const char *path, const char *mode);
/* 802 */
MBKIT_API FILE *u8freopen(const char *path, const char *mode, FILE *stream);
/* 803 */
MBKIT_API int u8remove(const char *path);
/* 807 */
MBKIT_API size_t u8strftime(char *buf, size_t size, const char *format,
                            const struct tm *t);
/* 808 */
MBKIT_API int u8rename(const char *oldpath, const char *newpath);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_OSRUNTIME_H */
