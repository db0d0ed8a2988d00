#ifndef MBKIT_NUMERIC_H
#define MBKIT_NUMERIC_H

/* mbkit: Width folding and numeric strings in the locale.

   Thread-safe; the locale's separators are read from the runtime. */

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>
#if !defined(__cplusplus)
#include <stdbool.h>
#endif

#include "mbkit/export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 365: Copies src to dst, replacing every character listed in the native
   codeset's fold table by its ASCII byte. */
MBKIT_API int mbfoldwidth(const char *src, char *dst);
/* 501: The number in s rewritten in the current locale's format; null when s
   holds no valid number or memory runs out. The caller releases the result
   with free. Returns: new string or null. */
MBKIT_API char *mbnumtolocale(const char *s);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_NUMERIC_H */
