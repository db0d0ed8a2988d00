#ifndef MBKIT_NUMPARSE_H
#define MBKIT_NUMPARSE_H

/* mbkit: Number parsing over UTF-8.

   Each call reads utf8 mode afresh: off, the runtime routine of the same
   name does the work; on, the text is UTF-8 and numbers are parsed through
   ICU in ICU's default locale. Thread-safe. */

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

/* 836: integer parser, base 10, no end pointer; the low 32 bits of the 64-bit
   result. */
MBKIT_API int u8atoi(const char *text);
/* 837: integer parser, base 10; clamped to the 32-bit signed range, errno set
   to ERANGE when clamped. Returns: long (32-bit). */
MBKIT_API long u8atol(const char *text);
/* 838: integer parser with end and base; clamped as u8atol. Returns: long
   (32-bit). */
MBKIT_API long u8strtol(const char *text, char **end, int base);
/* 839: integer parser with end and base; a result above 4294967295 becomes
   4294967295 with errno set to ERANGE; a negative result is returned as its
   low 32 bits. Returns: unsigned long (32-bit). */
MBKIT_API unsigned long u8strtoul(const char *text, char **end, int base);
/* 840: floating-point parser with end. */
MBKIT_API double u8strtod(const char *text, char **end);
/* 841: floating-point parser, no end pointer. */
MBKIT_API double u8atof(const char *text);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_NUMPARSE_H */
