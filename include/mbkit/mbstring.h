#ifndef MBKIT_MBSTRING_H
#define MBKIT_MBSTRING_H

/* mbkit: Multibyte strings that never split a character.

   The functions work in the native codeset (mbgetcodeset) unless their
   name ends in _cs. Invalid or incomplete characters are never an error:
   walks stop in front of them. Null pointers are accepted only where a
   comment says so. Strings returned through out parameters (mbpadleft,
   mbpadright) come from malloc and are freed with free(). mbstrtok keeps
   its position in process-wide state: use mbstrtok_r on threads. */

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

/* 368: Byte length of the first character of s in the native codeset; 0 for an
   empty string; 1 when the first character is invalid or incomplete. */
MBKIT_API int mbfirstcharlen(const char *s);
/* 369: The same in the given codeset. */
MBKIT_API int mbfirstcharlen_cs(const char *s, int codeset);
/* 372: The same in the given codeset. */
MBKIT_API int mbwholelen_cs(const char *s, int n, int codeset);
/* 373: n <= 0 gives 0; otherwise the byte length of the whole-character prefix
   of s within n bytes (no character bound), native codeset. */
MBKIT_API int mbwholelen(const char *s, int n);
/* 374: off + length of the character that starts at byte offset off, when off
   is a character boundary and a character starts there; else 0. */
MBKIT_API int mbcharend(const char *s, int off);
/* 375: s + mbcharend(s, off), or null when that is 0. Returns: pointer into s. */
MBKIT_API const char *mbcharendptr(const char *s, int off);
/* 376: strncpy that never splits a character: copies at most n bytes, fills
   the rest of the n bytes with NULs. Returns: dst. */
MBKIT_API char *mbstrncpy(char *dst, const char *src, size_t n);
/* 377: Copies at most n bytes without splitting a character, writes one NUL
   behind the copy when it is shorter than n; returns the bytes copied. */
MBKIT_API size_t mbstrncpylen(char *dst, const char *src, size_t n);
/* 378: Case-insensitive comparison. Either string null gives 0. Returns: int
   -1, 0, 1 (or the runtime's result). */
MBKIT_API int mbstricmp(const char *a, const char *b);
/* 379: Case-insensitive comparison of at most n bytes. */
MBKIT_API int mbstrnicmp(const char *a, const char *b, size_t n);
/* 380: Case-sensitive comparison of the first character of each string only.
   Returns: int -1, 0, 1. */
MBKIT_API int mbcharcmp(const char *a, const char *b, size_t n);
/* 381: Upper-cases the first character of s; returns its byte length, 1 when
   it is invalid. */
MBKIT_API int mbupperfirst(char *s);
/* 382: Lower-cases the first character of s; same result. */
MBKIT_API int mblowerfirst(char *s);
/* 383: Upper-cases s in place; returns the bytes processed. Null gives 0. */
MBKIT_API int mbstrupr(char *s);
/* 384: Lower-cases s in place; returns the bytes processed. Null gives 0. */
MBKIT_API int mbstrlwr(char *s);
/* 385: First character of s that begins with byte ch. Null s gives null.
   Returns: pointer into s or null. */
MBKIT_API const char *mbstrchr(const char *s, int ch);
/* 386: Last character of s that begins with byte ch. Returns: pointer into s
   or null. */
MBKIT_API const char *mbstrrchr(const char *s, int ch);
/* 387: First occurrence of pattern that starts at a character boundary. Null s
   gives null; null or empty pattern gives s. Returns: pointer into s or null. */
MBKIT_API const char *mbstrstr(const char *s, const char *pattern);
/* 388: Last such occurrence. Null s gives null; null or empty pattern gives s.
   Returns: pointer into s or null. */
MBKIT_API const char *mbstrrstr(const char *s, const char *pattern);
/* 389: First character of s that equals one of the characters of set. Null s
   or set gives null. Returns: pointer into s or null. */
MBKIT_API const char *mbstrpbrk(const char *s, const char *set);
/* 390: Bytes of the longest prefix of s holding no character of set. */
MBKIT_API size_t mbstrcspn(const char *s, const char *set);
/* 391: mbstrtok_r with the process-wide state. Returns: pointer to the token
   or null. */
MBKIT_API char *mbstrtok(char *s, const char *delims);
/* 392: strtok with a caller-held state. Returns: pointer to the token or null. */
MBKIT_API char *mbstrtok_r(char *s, const char *delims, char **state);
/* 393: True when all of s consists of valid characters of the codeset; stores
   the offset where validity ends. */
MBKIT_API bool mbisvalid_cs(const char *s, int *bad_offset, int codeset);
/* 394: True when every character of s passes the test; otherwise the offset of
   the first failing character is stored. */
MBKIT_API bool mbstrcheckclass(const char *s, int *bad_offset, int test);
/* 412: The native codeset descriptor carries the Japanese-family flag (flag
   bit 2, value 4). */
MBKIT_API int mbisnativejapanese(void);
/* 413: The native codeset's maximum character length is greater than 1. */
MBKIT_API bool mbisnativemultibyte(void);
/* 414: The same without the runtime's multibyte search. Returns: pointer into
   s or null. */
MBKIT_API const char *mbstrchrscan(const char *s, int ch);
/* 416: Number of characters of the whole-character prefix of s (no bounds). */
MBKIT_API int mbcharcount(const char *s);
/* 417: Cuts s in place after n characters; returns the characters kept. */
MBKIT_API int mbtruncchars(char *s, int n);
/* 418: Keeps only the last n characters of s, in place; returns the characters
   kept. */
MBKIT_API int mbkeeplastchars(char *s, int n);
/* 419: Character index of the first occurrence (mbstrstr), -1 when there is
   none. */
MBKIT_API int mbstrstrindex(const char *s, const char *pattern);
/* 420: Keeps the characters with index first to last, in place; returns the
   characters kept. */
MBKIT_API int mbsubstrchars(char *s, int first, int last);
/* 421: New string of width characters: fill text, then src. */
MBKIT_API bool mbpadleft(char **out, const char *src, int width,
                         const char *fill);
/* 422: New string of width characters: src, then fill text. */
MBKIT_API bool mbpadright(char **out, const char *src, int width,
                          const char *fill);
/* 424: Byte length of the whole-character prefix of s within n bytes taken as
   UTF-8, whatever the native codeset (n above 2147483647 counts as
   2147483647). Stops at NUL, at n bytes or at the first ill-formed sequence. */
MBKIT_API int mbutf8wholelen(const char *s, unsigned int n);
/* 425: Bytes of the longest prefix of s made only of characters found in set. */
MBKIT_API size_t mbstrspn(const char *s, const char *set);
/* 426: Bytes of s to keep so that at most n bytes remain and no character is
   split; strlen(s) when s is shorter than n. */
MBKIT_API size_t mbcutlen(const char *s, size_t n);
/* 427: Bytes before the first NUL, at most n; reads at most n bytes; n = 0
   gives 0 without reading. No character logic and no initialisation. */
MBKIT_API size_t mbstrnlen(const char *s, size_t n);
/* 428: Copies into a buffer of size bytes without splitting a character,
   always terminates (size > 0); returns strlen(src). */
MBKIT_API size_t mbstrlcpy(char *dst, const char *src, size_t size);
/* 436: Collating comparison; UTF-8 opens and closes a collator of its own for
   the call. */
MBKIT_API int mbstrcollfresh(const char *a, const char *b);
/* 437: Finds the next token without writing into the string; leaves *cursor at
   the end of the token. Returns: pointer to the token or null. */
MBKIT_API char *mbnexttoken(char **cursor, const char *delims);
/* 440: Collating comparison; UTF-8 uses the process collator. */
MBKIT_API int mbstrcoll(const char *a, const char *b);
/* 441: Copies at most n source bytes into a buffer of size bytes without
   splitting a character, always terminates (size > 0); returns the bytes
   copied. */
MBKIT_API size_t mbstrlcpyn(char *dst, size_t size, const char *src,
                            size_t n);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_MBSTRING_H */
