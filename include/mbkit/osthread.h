#ifndef MBKIT_OSTHREAD_H
#define MBKIT_OSTHREAD_H

/* mbkit: thin wrappers of critical sections, thread-local storage slots and
   host lookups. Host lookup results point into the calling thread's own
   storage, valid until that thread's next lookup; errors are Winsock codes. */

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>

#include "mbkit/export.h"
#include "mbkit/wintypes.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 551 */
MBKIT_API void osInitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
/* 552 */
MBKIT_API void osEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
/* 553 */
MBKIT_API void osLeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
/* 554 */
MBKIT_API void osDeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
/* 555 */
MBKIT_API int osTlsAlloc(int *out);
/* 556 */
MBKIT_API void *osTlsGetValue(int index);
/* 557 */
MBKIT_API int osTlsSetValue(int index, void *value);
/* 558 */
MBKIT_API int osTlsFree(int index);

/* 559: looks name up (IPv4) and copies the four fields of the system's
   record into *result, which it returns; null on failure with the error
   code stored through error (also for a null name or result). buffer and
   buflen are not used. */
MBKIT_API struct hostent *osgethostbyname(const char *name, struct hostent *result, char *buffer,
                                          int buflen, int *error);

/* 562: the host record of an address: (AF_INET, 4 bytes) or (AF_INET6, 16
   bytes); any other pair gives null with WSAEINVAL. Stores 0 through error
   first, then the error code on failure. result, buffer and buflen are not
   used: the system's record is returned. */
MBKIT_API struct hostent *osgethostbyaddr(const char *addr, int len, int type,
                                          struct hostent *result, char *buffer, int buflen,
                                          int *error);

/* 563: the dotted text of the first IPv4 address of name, in the thread's
   own buffer (not to be freed); null when the lookup fails or gives none. */
MBKIT_API char *oshostaddress(const char *name);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_OSTHREAD_H */
