#ifndef MBKIT_NUMERIC_H
#define MBKIT_NUMERIC_H

/* mbkit: Width folding and numeric strings in the locale. */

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

/* 365 */
MBKIT_API int mbfoldwidth(const char *src, char *dst);
/* 501 */
MBKIT_API char *mbnumtolocale(const char *s);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_NUMERIC_H */
