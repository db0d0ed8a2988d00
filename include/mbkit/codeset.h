#ifndef MBKIT_CODESET_H
#define MBKIT_CODESET_H

/* mbkit: Codeset registry, native codeset and codeset names. */

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>
#if !defined(__cplusplus)
#include <stdbool.h>
#endif

#include "mbkit/export.h"
#include "mbkit/wintypes.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 351 */
MBKIT_API int mbcodesetid(const char *name);
/* 352 */
MBKIT_API int mbsystemcodeset(void);
/* 353 */
MBKIT_API int mbisleadbyte(int byte);
/* 354 */
MBKIT_API int mbisleadbyte_cs(int byte, int id);
/* 355 */
MBKIT_API int mbmaxcharlen(void);
/* 356 */
MBKIT_API int mbmaxcharlen_cs(int id);
/* 357 */
MBKIT_API int mbcharlen(const char *p, size_t avail);
/* 358 */
MBKIT_API int mbcharlen_cs(const char *p, size_t avail, int id);
/* 359 */
MBKIT_API int mbissinglebyte(int byte);
/* 360 */
MBKIT_API bool mbcanconvert(int a, int b);
/* 366 */
MBKIT_API int mbgetcodeset(void);
/* 367 */
MBKIT_API int mbsetcodeset(int id);
/* 401 */
MBKIT_API void mbnativename(const void *reserved, char *out);
/* 403 */
MBKIT_API int mbmimecodeset(const char *name);
/* 404 */
MBKIT_API const char *mbmimecharset(int id);
/* 410 */
MBKIT_API int mbsamefamily(int a, int b);
/* 411 */
MBKIT_API void mbcodesetalias(char *out, int id);
/* 415 */
MBKIT_API int mblocalecodeset(const char *locale, char *out);
/* 423 */
MBKIT_API char *mbiso8859towindows(char *name);
/* 429 */
MBKIT_API int mbacpcodeset(void);
/* 430 */
MBKIT_API void mbacpname(const void *reserved, char *out);
/* 433 */
MBKIT_API int mbcodesetbyname(const char *name);
/* 434 */
MBKIT_API void mbcodesetname(int id, char *out);
/* 438 */
MBKIT_API int mbsystemlanguage(void);
/* 439 */
MBKIT_API int mbbytesperchar(int id);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_CODESET_H */
