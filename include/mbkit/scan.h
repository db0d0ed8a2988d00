#ifndef MBKIT_SCAN_H
#define MBKIT_SCAN_H

/* mbkit: scanf-style input over UTF-8. */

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

typedef int (*u8fscanf_func)(FILE *stream, const char *format, ...);
typedef int (*u8scanf_func)(const char *format, ...);
typedef int (*u8sscanf_func)(const char *text, const char *format, ...);

/* 817 */
MBKIT_API int u8fscanf(FILE *stream, const char *format, ...);
/* 818 */
MBKIT_API int u8scanf(const char *format, ...);
/* 819 */
MBKIT_API int u8sscanf(const char *text, const char *format, ...);
/* 820 */
MBKIT_API u8fscanf_func u8fscanf_fn(int mode);
/* 821 */
MBKIT_API u8scanf_func u8scanf_fn(int mode);
/* 822 */
MBKIT_API u8sscanf_func u8sscanf_fn(int mode);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_SCAN_H */
