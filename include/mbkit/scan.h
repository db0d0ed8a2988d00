#ifndef MBKIT_SCAN_H
#define MBKIT_SCAN_H

/* mbkit: scanf-style input over UTF-8.

   Each call reads utf8 mode afresh. The result is the number of fields
   assigned; a scan that ends early (a mismatch, a failed conversion, the
   end of input) returns the count so far. Thread-safe apart from the
   process-wide switches. */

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

/* Must keep the exact signature of u8fscanf, since calling a variadic function through a
   mismatched type is undefined. */
typedef int (*u8fscanf_func)(FILE *stream, const char *format, ...);
typedef int (*u8scanf_func)(const char *format, ...);
typedef int (*u8sscanf_func)(const char *text, const char *format, ...);

/* 817: engine over a stream source on stream. Returns: int count. */
MBKIT_API int u8fscanf(FILE *stream, const char *format, ...);
/* 818: engine over a stream source on the runtime's standard input stream.
   Returns: int count. */
MBKIT_API int u8scanf(const char *format, ...);
/* 819: engine over a string source on text; the end is found with mbstrnlen
   limited to 2147483647 bytes. Returns: int count. */
MBKIT_API int u8sscanf(const char *text, const char *format, ...);
/* 820: a negative mode means the current utf8 mode; a non-zero mode returns
   u8fscanf, zero returns the runtime library's fscanf. Returns: function
   pointer. */
MBKIT_API u8fscanf_func u8fscanf_fn(int mode);
/* 821: as u8fscanf_fn, choosing u8scanf or scanf. Returns: function pointer. */
MBKIT_API u8scanf_func u8scanf_fn(int mode);
/* 822: as u8fscanf_fn, choosing u8sscanf or sscanf. Returns: function pointer. */
MBKIT_API u8sscanf_func u8sscanf_fn(int mode);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_SCAN_H */
