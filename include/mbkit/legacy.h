#ifndef MBKIT_LEGACY_H
#define MBKIT_LEGACY_H

/* mbkit: Japanese and Chinese legacy conversions and the Japanese encoding detector. */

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

/* 451 */
MBKIT_API int mbsjispair2jis(int *p1, int *p2);
/* 452 */
MBKIT_API int mbjispair2sjis(int *p1, int *p2);
/* 453 */
MBKIT_API void mbhankaku2zenkaku(const char **cursor, int *p1, int *p2,
                                 int kind);
/* 455 */
MBKIT_API int mbsjis2euclen(const char *s);
/* 456 */
MBKIT_API int mbeuc2sjislen(const char *s);
/* 457 */
MBKIT_API int mbeucleadlen(const char *p);
/* 458 */
MBKIT_API int mbsjisleadlen(const char *p);
/* 459 */
MBKIT_API char *mbsjis2euc(const char *src, char *out);
/* 460 */
MBKIT_API char *mbeuc2sjis(const char *src, char *out);
/* 461 */
MBKIT_API char *mbsjis2jis(const char *src, char *out);
/* 462 */
MBKIT_API char *mbjis2sjis(const char *src, char *out);
/* 463 */
MBKIT_API char *mbjis2euc(const char *src, char *out);
/* 464 */
MBKIT_API char *mbeuc2jis(const char *src, char *out);
/* 465 */
MBKIT_API char *mbbig52euctw(const char *src, char *out);
/* 466 */
MBKIT_API char *mbeuctw2big5(const char *src, char *out);
/* 467 */
MBKIT_API int mbdetectjapanese(FILE *stream);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_LEGACY_H */
