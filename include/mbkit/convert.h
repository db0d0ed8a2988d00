#ifndef MBKIT_CONVERT_H
#define MBKIT_CONVERT_H

/* mbkit: Conversion of strings, lines and files between codesets.

   The fixed entry points need an output buffer of 3 * strlen(src) + 1
   bytes and never write more; mbkit_convert (below) converts into a buffer
   of any size and reports what it read and wrote. Invalid input and
   characters without a form in the target are substituted, never
   reported; pairs the engine has no method for are copied. Every call
   opens and closes its own converters: thread-safe apart from the native
   codeset, which the callers set once, early. */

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

/* 361: 0 for null. Otherwise the byte length of s, except that when the native
   codeset is Shift_JIS (5) it is the greater of that and the length s would
   have in EUC-JP (the library's mbsjis2euclen). Initialises the native codeset
   first when needed after the null test. */
MBKIT_API int mbeucjplen(const char *s);
/* 362: Converts src from codeset from to codeset to into out, always NUL-
   terminated. Returns: out. Characters without a form in the target become its
   substitution character; an id outside 0 to 65 or UTF-16 (64) gives an empty
   string. */
/* out must hold 3 * strlen(src) + 1 bytes; the conversion never writes more.
 * From EUC-JP (4) or Shift_JIS (5) into ISO-2022-JP (3) the escape sequences
 * count against that bound too: a character is written only when it fits
 * together with the escape that returns to the one-byte set, so a short text
 * can come out shortened or empty (one kanji, EUC-JP A4 A2, gives "").
 * mbconvertbyname has the same bound; callers converting short Japanese
 * texts into ISO-2022-JP need the sized form of the conversion. */
MBKIT_API char *mbconvert(const char *src, int from, char *out, int to);
/* 363: Initialises the native codeset first when needed; null when either
   pointer is null; when the native codeset is 4 or 5, converts src from EUC-JP
   (4) to Shift_JIS (5); otherwise copies src unchanged. Returns: out, or null.
   out needs strlen(src) + 1 bytes. */
MBKIT_API char *mbnativeeuc2sjis(const char *src, char *out);
/* 364: The same with Shift_JIS (5) to EUC-JP (4). Returns: out, or null. out
   needs 2 * strlen(src) + 1 bytes. */
MBKIT_API char *mbnativesjis2euc(const char *src, char *out);
/* 395: Reads a line like fgets and returns it converted from codeset from to
   the native codeset. Returns: buf, or null. */
MBKIT_API char *mbfgets(char *buf, int size, FILE *stream, int from);
/* 396: Writes s converted to codeset to, like fputs. */
MBKIT_API int mbfputs(const char *s, FILE *stream, int to);
/* 397: Reads up to len bytes of native-codeset text without splitting a
   character at the end; returns the bytes kept. Initialises the native codeset
   first when needed. */
MBKIT_API int mbfread(char *buf, int len, FILE *stream);
/* 399: Converts the file src_path from codeset from to the native codeset into
   dst_path, replacing or (append true) extending it. */
MBKIT_API bool mbconvertfile2native_ex(const char *src_path,
                                       const char *dst_path,
                                       unsigned char append, int from);
/* 400: False when out or src is null; otherwise initialises the native codeset
   first when needed, converts src from the native codeset to codeset to, and
   returns true. out needs 3 * strlen(src) + 1 bytes. */
MBKIT_API bool mbconvertfromnative(char *out, const char *src, int to);
/* 402: Initialises the native codeset first when needed; 0 for null or empty
   s; else the sum of the byte values, taken over the EUC-JP form of s when the
   native codeset is multibyte. 4294967295 when the scratch buffer cannot be
   allocated. */
MBKIT_API uint32_t mbchecksum(const char *s);
/* 409: Reads a line (a logical line of quoted-printable text when encoding is
   MBKIT_DECODE_QUOTED_PRINTABLE), converts it from codeset from to codeset to,
   and stores at most size - 1 bytes of it in dst. With MBKIT_DECODE_UNTOUCHED
   nothing is read and dst is returned as it is. Returns: dst, or null. */
#define MBKIT_DECODE_QUOTED_PRINTABLE 3
#define MBKIT_DECODE_UNTOUCHED 4
MBKIT_API char *mbfgetsdecode(char *dst, int size, FILE *stream, int from,
                              int encoding, int to);
/* 431: Initialises the native codeset first when needed. When neither the
   native codeset nor to is UTF-8 (65): mbeucjplen(s). When to is the native
   codeset: strlen(s). Otherwise the converted length of s from the native
   codeset to to, with Shift_JIS (5) measured as EUC-JP (4). */
MBKIT_API int mbconvertedlen(int to, const char *s);
/* 432: Same result as mbconvertedlen for every input. */
MBKIT_API int mbconvertedlen2(int to, const char *s);
/* 435: Null when either name is null; otherwise mbconvert with the ids
   mbcodesetid gives for the names (unrecognised names give 0). Returns: out,
   or null. out needs 3 * strlen(src) + 1 bytes. */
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
   (or JIS-Roman), so each piece starts in the initial state; an ISO-2022-CN
   or -KR source is converted whole or not at all, and after a NUL an
   escape-sequence source starts again in its initial state. Each piece of ISO-2022 output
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
