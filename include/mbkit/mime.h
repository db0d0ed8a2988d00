#ifndef MBKIT_MIME_H
#define MBKIT_MIME_H

/* mbkit: MIME header words for mail. */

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

/* 405 */
MBKIT_API int mbmailcodeset(int codeset);
/* 406 */
MBKIT_API int mbmimesibling(int first, int second);
/* 407 */
MBKIT_API const char *mbmimetransfer(int codeset);
/* 408 */
MBKIT_API char *mbmimeencode(char *dst, const char *src, int mail_codeset,
                             int src_codeset);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_MIME_H */
