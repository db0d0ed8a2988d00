#ifndef MBKIT_LEGACY_H
#define MBKIT_LEGACY_H

/* mbkit: Japanese and Chinese legacy conversions and the Japanese encoding detector.

   The conversions work by arithmetic, byte for byte; output sizes are in
   each comment (at most 2 * strlen + 1 into EUC-JP, 3 * strlen + 3 from
   EUC-JP into ISO-2022-JP, 4.5 * strlen + 5 from Shift_JIS into it).
   Invalid pairs are copied or replaced as stated. Thread-safe. */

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

/* 451: Shift_JIS pair to JIS X 0208 row and cell bytes, in place. Returns:
   int, the new first value. */
MBKIT_API int mbsjispair2jis(int *p1, int *p2);
/* 452: JIS X 0208 pair to Shift_JIS pair, in place. Returns: int, the new
   first value. */
MBKIT_API int mbjispair2sjis(int *p1, int *p2);
/* 453: Half-width katakana byte in p1 to its full-width Shift_JIS pair in p1,
   p2; for kind 5 or 4 also joins a following voiced-sound mark read at the
   cursor. */
MBKIT_API void mbhankaku2zenkaku(const char **cursor, int *p1, int *p2,
                                 int kind);
/* 455: Length s has in EUC-JP. */
MBKIT_API int mbsjis2euclen(const char *s);
/* 456: Length s has in Shift_JIS. */
MBKIT_API int mbeuc2sjislen(const char *s);
/* 457: EUC-JP character length from its first byte. */
MBKIT_API int mbeucleadlen(const char *p);
/* 458: Shift_JIS character length from its first byte. */
MBKIT_API int mbsjisleadlen(const char *p);
/* 459: Shift_JIS to EUC-JP. Returns: out. */
MBKIT_API char *mbsjis2euc(const char *src, char *out);
/* 460: EUC-JP to Shift_JIS. Returns: out. */
MBKIT_API char *mbeuc2sjis(const char *src, char *out);
/* 461: Shift_JIS to JIS. Returns: out. */
MBKIT_API char *mbsjis2jis(const char *src, char *out);
/* 462: JIS to Shift_JIS. Returns: out. */
MBKIT_API char *mbjis2sjis(const char *src, char *out);
/* 463: JIS to EUC-JP. Returns: out. */
MBKIT_API char *mbjis2euc(const char *src, char *out);
/* 464: EUC-JP to JIS. Returns: out. */
MBKIT_API char *mbeuc2jis(const char *src, char *out);
/* 465: Big5 to EUC-TW. Returns: out. */
MBKIT_API char *mbbig52euctw(const char *src, char *out);
/* 466: EUC-TW to Big5. Returns: out. */
MBKIT_API char *mbeuctw2big5(const char *src, char *out);
/* 467: Guesses the Japanese encoding of the rest of the stream: 0, 3, 4, 5 or
   6. */
MBKIT_API int mbdetectjapanese(FILE *stream);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_LEGACY_H */
