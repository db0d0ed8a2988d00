#ifndef MBKIT_OSTHREAD_H
#define MBKIT_OSTHREAD_H

/* mbkit: thin wrappers of critical sections and thread-local storage slots. */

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

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_OSTHREAD_H */
