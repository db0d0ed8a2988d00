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

/* Sized conversion, exported by name (no ordinal). */

/* Why mbkit_convert stopped (its result and mbkit_convert_result.status). */
#define MBKIT_CONVERT_OK 0          /* all of src was converted */
#define MBKIT_CONVERT_OUTPUT_FULL 1 /* out filled up: call again from src + read */
#define MBKIT_CONVERT_INVALID 2     /* src + read starts no character of from */
#define MBKIT_CONVERT_INCOMPLETE 3  /* src ends inside the character at src + read */
#define MBKIT_CONVERT_UNSUPPORTED (-1) /* an id outside 0 to 65, or UTF-16 (64) */
#define MBKIT_CONVERT_BAD_ARGUMENT (-2) /* out null, out_size 0, or src null with bytes */
#define MBKIT_CONVERT_NO_MEMORY (-3)

typedef struct mbkit_convert_result {
    size_t read;    /* bytes of src converted */
    size_t written; /* bytes written to out, the terminator not counted */
    int status;     /* the result of the call */
} mbkit_convert_result;

/* Converts src_len bytes at src from codeset from to codeset to into out,
   which has room for out_size bytes (out_size >= 1), through the same
   engine as mbconvert but without its 3 * strlen + 1 output rule:
   - src may hold NULs; each is passed on as a NUL byte;
   - the output never exceeds out_size bytes and is always NUL-terminated
     (also on failure); when it does not fit, the conversion stops in front
     of the first character that does not, with MBKIT_CONVERT_OUTPUT_FULL;
   - a byte that starts no character of from, and a character cut off by
     src_len, stop the conversion in front of them (MBKIT_CONVERT_INVALID,
     MBKIT_CONVERT_INCOMPLETE): read is then their offset in src;
   - characters without a form in the target become its substitution
     character, as in mbconvert.
   A text can so be converted in pieces: call again with src + read and
   src_len - read (after growing out for OUTPUT_FULL, or with more input for
   INCOMPLETE). An ISO-2022-JP source is only cut where it is back in ASCII
   (or JIS-Roman),
   so each piece starts in the initial state; an ISO-2022-CN or -KR source
   is converted whole or not at all, and after a NUL an escape-sequence
   source starts again in its initial state. Each piece of ISO-2022 output
   ends in the initial state.
   Returns the status (MBKIT_CONVERT_*); result, when not null, receives
   the bytes read and written and the status. Thread-safe: no shared state. */
MBKIT_API int mbkit_convert(const char *src, size_t src_len, int from,
                            char *out, size_t out_size, int to,
                            mbkit_convert_result *result);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_CONVERT_H */
