#ifndef MBKIT_MBSTRING_H
#define MBKIT_MBSTRING_H

/* mbkit: Multibyte strings that never split a character. */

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

/* 368 */
MBKIT_API int mbfirstcharlen(const char *s);
/* 369 */
MBKIT_API int mbfirstcharlen_cs(const char *s, int codeset);
/* 372 */
MBKIT_API int mbwholelen_cs(const char *s, int n, int codeset);
/* 373 */
MBKIT_API int mbwholelen(const char *s, int n);
/* 374 */
MBKIT_API int mbcharend(const char *s, int off);
/* 375 */
MBKIT_API const char *mbcharendptr(const char *s, int off);
/* 376 */
MBKIT_API char *mbstrncpy(char *dst, const char *src, size_t n);
/* 377 */
MBKIT_API size_t mbstrncpylen(char *dst, const char *src, size_t n);
/* 378 */
MBKIT_API int mbstricmp(const char *a, const char *b);
/* 379 */
MBKIT_API int mbstrnicmp(const char *a, const char *b, size_t n);
/* 380 */
MBKIT_API int mbcharcmp(const char *a, const char *b, size_t n);
/* 381 */
MBKIT_API int mbupperfirst(char *s);
/* 382 */
MBKIT_API int mblowerfirst(char *s);
/* 383 */
MBKIT_API int mbstrupr(char *s);
/* 384 */
MBKIT_API int mbstrlwr(char *s);
/* 385 */
MBKIT_API const char *mbstrchr(const char *s, int ch);
/* 386 */
MBKIT_API const char *mbstrrchr(const char *s, int ch);
/* 387 */
MBKIT_API const char *mbstrstr(const char *s, const char *pattern);
/* 388 */
MBKIT_API const char *mbstrrstr(const char *s, const char *pattern);
/* 389 */
MBKIT_API const char *mbstrpbrk(const char *s, const char *set);
/* 390 */
MBKIT_API size_t mbstrcspn(const char *s, const char *set);
/* 391 */
MBKIT_API char *mbstrtok(char *s, const char *delims);
/* 392 */
MBKIT_API char *mbstrtok_r(char *s, const char *delims, char **state);
/* 393 */
MBKIT_API bool mbisvalid_cs(const char *s, int *bad_offset, int codeset);
/* 394 */
MBKIT_API bool mbstrcheckclass(const char *s, int *bad_offset, int test);
/* 412 */
MBKIT_API int mbisnativejapanese(void);
/* 413 */
MBKIT_API bool mbisnativemultibyte(void);
/* 414 */
MBKIT_API const char *mbstrchrscan(const char *s, int ch);
/* 416 */
MBKIT_API int mbcharcount(const char *s);
/* 417 */
MBKIT_API int mbtruncchars(char *s, int n);
/* 418 */
MBKIT_API int mbkeeplastchars(char *s, int n);
/* 419 */
MBKIT_API int mbstrstrindex(const char *s, const char *pattern);
/* 420 */
MBKIT_API int mbsubstrchars(char *s, int first, int last);
/* 421 */
MBKIT_API bool mbpadleft(char **out, const char *src, int width,
                         const char *fill);
/* 422 */
MBKIT_API bool mbpadright(char **out, const char *src, int width,
                          const char *fill);
/* 424 */
MBKIT_API int mbutf8wholelen(const char *s, unsigned int n);
/* 425 */
MBKIT_API size_t mbstrspn(const char *s, const char *set);
/* 426 */
MBKIT_API size_t mbcutlen(const char *s, size_t n);
/* 427 */
MBKIT_API size_t mbstrnlen(const char *s, size_t n);
/* 428 */
MBKIT_API size_t mbstrlcpy(char *dst, const char *src, size_t size);
/* 436 */
MBKIT_API int mbstrcollfresh(const char *a, const char *b);
/* 437 */
MBKIT_API char *mbnexttoken(char **cursor, const char *delims);
/* 440 */
MBKIT_API int mbstrcoll(const char *a, const char *b);
/* 441 */
MBKIT_API size_t mbstrlcpyn(char *dst, size_t size, const char *src,
                            size_t n);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_MBSTRING_H */
