#ifndef MBKIT_CONVERT_H
#define MBKIT_CONVERT_H

/* mbkit: Conversion of strings, lines and files between codesets. */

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

/* 361 */
MBKIT_API int mbeucjplen(const char *s);
/* 362 */
/* out must hold 3 * strlen(src) + 1 bytes; the conversion never writes more.
 * From EUC-JP (4) or Shift_JIS (5) into ISO-2022-JP (3) the escape sequences
 * count against that bound too: a character is written only when it fits
 * together with the escape that returns to the one-byte set, so a short text
 * can come out shortened or empty (one kanji, EUC-JP A4 A2, gives "").
 * mbconvertbyname has the same bound; callers converting short Japanese
 * texts into ISO-2022-JP need the sized form of the conversion. */
MBKIT_API char *mbconvert(const char *src, int from, char *out, int to);
/* 363 */
MBKIT_API char *mbnativeeuc2sjis(const char *src, char *out);
/* 364 */
MBKIT_API char *mbnativesjis2euc(const char *src, char *out);
/* 395 */
MBKIT_API char *mbfgets(char *buf, int size, FILE *stream, int from);
/* 396 */
MBKIT_API int mbfputs(const char *s, FILE *stream, int to);
/* 397 */
MBKIT_API int mbfread(char *buf, int len, FILE *stream);
/* 399 */
MBKIT_API bool mbconvertfile2native_ex(const char *src_path,
                                       const char *dst_path,
                                       unsigned char append, int from);
/* 400 */
MBKIT_API bool mbconvertfromnative(char *out, const char *src, int to);
/* 402 */
MBKIT_API uint32_t mbchecksum(const char *s);
/* 409 */
MBKIT_API char *mbfgetsdecode(char *dst, int size, FILE *stream, int from,
                              int encoding, int to);
/* 431 */
MBKIT_API int mbconvertedlen(int to, const char *s);
/* 432 */
MBKIT_API int mbconvertedlen2(int to, const char *s);
/* 435 */
MBKIT_API char *mbconvertbyname(const char *src, const char *from_name,
                                char *out, const char *to_name);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_CONVERT_H */
