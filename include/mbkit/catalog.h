#ifndef MBKIT_CATALOG_H
#define MBKIT_CATALOG_H

/* mbkit: Message catalog. Texts from catgetmessage are released with
   LocalFree (on POSIX: free, or mbkit_LocalFree). */

#include "mbkit/export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 901 */
MBKIT_API int catload(const char *name);
/* 902 */
MBKIT_API int catnop(void);
/* 903 */
MBKIT_API char *catgetmessage(const void *reserved, unsigned int set,
                              int number, const char *deftext);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_CATALOG_H */
