#ifndef MBKIT_NUMPARSE_H
#define MBKIT_NUMPARSE_H

/* mbkit: Number parsing over UTF-8. */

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

/* 836 */
MBKIT_API int u8atoi(const char *text);
/* 837 */
MBKIT_API long u8atol(const char *text);
/* 838 */
MBKIT_API long u8strtol(const char *text, char **end, int base);
/* 839 */
MBKIT_API unsigned long u8strtoul(const char *text, char **end, int base);
/* 840 */
MBKIT_API double u8strtod(const char *text, char **end);
/* 841 */
MBKIT_API double u8atof(const char *text);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_NUMPARSE_H */
