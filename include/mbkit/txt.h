#ifndef MBKIT_TXT_H
#define MBKIT_TXT_H

/* mbkit: Text trims, XML encoding declarations and pair lists. */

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

typedef struct txtpair {
    char name[4];
    int32_t value;
} txtpair;

typedef struct txtpairlist {
    uint32_t count;
    txtpair *pairs;
} txtpairlist;

#if UINTPTR_MAX > 0xFFFFFFFFu
MBKIT_STATIC_ASSERT(txtpairlist_record_size, sizeof(txtpairlist) == 16);
#endif
MBKIT_STATIC_ASSERT(txtpair_record_size, sizeof(txtpair) == 8);

/* 301 */
MBKIT_API void txttrimcopy(char *dst, const char *src);
/* 302 */
MBKIT_API void txttrim(char *s);
/* 303 */
MBKIT_API void xmlencset(const char *src, int codeset, char **out);
/* 304 */
MBKIT_API int txtpairsformat(const txtpairlist *list, unsigned int *pos,
                             unsigned int size, char *buf);
/* 305 */
MBKIT_API int txtpairsparse(const char *text, txtpairlist *list);
/* 306 */
MBKIT_API void xmlencget(const char *text, char *dst);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_TXT_H */
