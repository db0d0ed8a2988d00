#ifndef MBKIT_CATALOG_H
#define MBKIT_CATALOG_H

/* mbkit: Message catalog. Texts from catgetmessage are released with
   LocalFree (on POSIX: free, or mbkit_LocalFree). */

#include "mbkit/export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 901: loads the catalog module for the user's language, once per process.
   Returns: int: 0 a catalog is loaded, -1 none could be loaded. */
MBKIT_API int catload(const char *name);
/* 902: does nothing. Returns: int: always 0. */
MBKIT_API int catnop(void);
/* 903: the catalog's text for (set, number), else a copy of the default text.
   Returns: text allocated with LocalAlloc, or null. */
MBKIT_API char *catgetmessage(const void *reserved, unsigned int set,
                              int number, const char *deftext);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_CATALOG_H */
