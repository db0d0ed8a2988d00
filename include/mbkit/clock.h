#ifndef MBKIT_CLOCK_H
#define MBKIT_CLOCK_H

/* mbkit: 32-bit clock and calendar wrappers. */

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

/* 560 */
MBKIT_API struct tm *oslocaltime(const int32_t *t, struct tm *out);
/* 561 */
MBKIT_API void osftime(int32_t *tv);
/* 564 */
MBKIT_API struct tm *osgmtime(const int32_t *t, struct tm *out);
/* 565 */
MBKIT_API int32_t osmktime(int32_t *out, struct tm *t);
/* 566 */
MBKIT_API int32_t ostime(int32_t *out);
/* 567 */
MBKIT_API char *osctime(const int32_t *t, char *buf);
/* 568 */
MBKIT_API char *osasctime(const struct tm *t, char *buf);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_CLOCK_H */
