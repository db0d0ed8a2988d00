#ifndef MBKIT_PRINT_H
#define MBKIT_PRINT_H

/* mbkit: printf-style formatting over UTF-8. */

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

/* 804 */
MBKIT_API int u8printf(const char *format, ...);
/* 805 */
MBKIT_API int u8vprintf(const char *format, va_list ap);
/* 809 */
MBKIT_API int u8fprintf(FILE *stream, const char *format, ...);
/* 810 */
MBKIT_API int u8vfprintf(FILE *stream, const char *format, va_list ap);
/* 811 */
MBKIT_API int u8sprintf(char *buffer, const char *format, ...);
/* 812 */
MBKIT_API int u8_snprintf(char *buffer, size_t size, const char *format, ...);
/* 813 */
MBKIT_API int u8vsprintf(char *buffer, const char *format, va_list ap);
/* 814 */
MBKIT_API int u8_vsnprintf(char *buffer, size_t size, const char *format,
                           va_list ap);
/* 815 */
MBKIT_API int u8_vsnprintf_fit(char *buffer, size_t size, const char *format,
                               va_list ap);
/* 816 */
MBKIT_API int u8_snprintf_fit(char *buffer, size_t size, const char *format,
                              ...);
/* 823 */
MBKIT_API int u8snprintf(char *buffer, size_t size, const char *format, ...);
/* 824 */
MBKIT_API int u8vsnprintf(char *buffer, size_t size, const char *format,
                          va_list ap);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_PRINT_H */
