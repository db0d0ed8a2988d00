#ifndef MBKIT_CLOCK_H
#define MBKIT_CLOCK_H

/* mbkit: 32-bit clock and calendar wrappers.

   Times are signed 32-bit seconds since 1970 (UTC); -1 is a time that
   cannot be represented or a failed call. Calendar results go into
   storage the caller owns, not the runtime's shared buffers; text in the
   asctime form needs 26 bytes. Thread-safe. */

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

/* 560: as osgmtime, with _localtime64. Returns: struct tm *. */
MBKIT_API struct tm *oslocaltime(const int32_t *t, struct tm *out);
/* 561: _ftime64; tv[0] receives the narrowed seconds, tv[1] the milliseconds
   times 1000. */
MBKIT_API void osftime(int32_t *tv);
/* 564: _gmtime64 of *t widened to 64 bits; on success the result is copied
   into out and out is returned; on failure out is set to all zeros and null is
   returned. Returns: struct tm *. */
MBKIT_API struct tm *osgmtime(const int32_t *t, struct tm *out);
/* 565: _mktime64 of t, narrowed; also stored through out when it is not null.
   Returns: int32. */
MBKIT_API int32_t osmktime(int32_t *out, struct tm *t);
/* 566: _time64, narrowed to 32 bits; also stored through out when it is not
   null. Returns: int32. */
MBKIT_API int32_t ostime(int32_t *out);
/* 567: buf is first set to the empty string; _ctime64 of *t widened to 64
   bits; on success the text is copied into buf and buf is returned, otherwise
   null. Returns: char *. */
MBKIT_API char *osctime(const int32_t *t, char *buf);
/* 568: buf is first set to the empty string; asctime of t; on success the text
   is copied into buf and buf is returned, otherwise null. Returns: char *. */
MBKIT_API char *osasctime(const struct tm *t, char *buf);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_CLOCK_H */
