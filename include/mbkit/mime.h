#ifndef MBKIT_MIME_H
#define MBKIT_MIME_H

/* mbkit: MIME header words for mail.

   mbmimeencode writes into dst without a size: give it 40 * strlen(src) +
   64 bytes for Japanese mail (ISO-2022-JP base64 words) and 13 *
   strlen(src) + 64 for quoted words. Thread-safe; the words are cut
   between characters of the native codeset. */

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

/* 405: The codeset to send mail in for the given codeset. */
MBKIT_API int mbmailcodeset(int codeset);
/* 406: second when both belong to one of the families {EUC-JP, Shift_JIS},
   {GB2312, EUC-TW}, {EUC-CN, Big5}, {the three Korean codesets}, {ISO 8859-5,
   windows-1251}; otherwise first; 0 when first is 0. */
MBKIT_API int mbmimesibling(int first, int second);
/* 407: "7bit" for codeset 3 (ISO-2022-JP), "8bit" for every other id. Returns:
   string (static). */
MBKIT_API const char *mbmimetransfer(int codeset);
/* 408: Converts src from src_codeset to mail_codeset and writes it as encoded
   words into dst. Returns: dst. */
MBKIT_API char *mbmimeencode(char *dst, const char *src, int mail_codeset,
                             int src_codeset);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_MIME_H */
