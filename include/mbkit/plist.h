#ifndef MBKIT_PLIST_H
#define MBKIT_PLIST_H

/* mbkit: Pointer list with a cursor. */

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

typedef struct plist {
    int16_t reserved;
    int16_t cursor;
    int16_t count;
    int16_t capacity;
    uint64_t reserved1;
    void **items;
    uint64_t reserved2;
} plist;

/* plistdestroy, plistclear: a negative result stops the walk. */
typedef int (*plist_release_fn)(void *item, void *user);
/* plistforeach: a non-zero result stops the walk. */
typedef int (*plist_visit_fn)(void *item, void *user);
/* plistcopy: the item stored in the copy. */
typedef void *(*plist_copy_fn)(void *item, void *user);
/* plistfind, plistremovematch: 0 means match. */
typedef int (*plist_match_fn)(void *item, void *key, void *user);
/* plistmissing, plistappendunique: 0 means match. */
typedef int (*plist_key_fn)(void *key, void *item, void *user);
/* plistinsertsorted: exactly -1 puts new_item before item. */
typedef int (*plist_order_fn)(void *new_item, void *item, void *user);
/* plistsort: as for qsort. */
typedef int (*plist_compare_fn)(void *a, void *b, void *user);

#if UINTPTR_MAX > 0xFFFFFFFFu
MBKIT_STATIC_ASSERT(plist_record_size, sizeof(plist) == 32);
#endif

/* 251 */
MBKIT_API plist *plistcreate(int initial);
/* 252 */
MBKIT_API int plistdestroy(plist *list, plist_release_fn fn, void *user);
/* 253 */
MBKIT_API int plistcount(const plist *list);
/* 254 */
MBKIT_API int plistcapacity(const plist *list);
/* 255 */
MBKIT_API int plistcursor(const plist *list);
/* 256 */
MBKIT_API int plistappend(plist *list, void *item);
/* 257 */
MBKIT_API int plistput(plist *list, int index, void *item);
/* 258 */
MBKIT_API int plistappendunique(plist *list, void *item, plist_key_fn fn);
/* 259 */
MBKIT_API int plistinsertsorted(plist *list, void *item, plist_order_fn fn,
                                void *user);
/* 260 */
MBKIT_API intptr_t plistcurrent(const plist *list);
/* 261 */
MBKIT_API intptr_t plistget(plist *list, int index);
/* 262 */
MBKIT_API intptr_t plistfirst(plist *list);
/* 263 */
MBKIT_API intptr_t plistnext(plist *list);
/* 264 */
MBKIT_API intptr_t plistprev(plist *list);
/* 265 */
MBKIT_API intptr_t plistlast(plist *list);
/* 266 */
MBKIT_API int plistsetcurrent(plist *list, void *item);
/* 267 */
MBKIT_API int plistsetat(plist *list, int index, void *item);
/* 268 */
MBKIT_API int plistsetfirst(plist *list, void *item);
/* 269 */
MBKIT_API int plistseek(plist *list, int index);
/* 270 */
MBKIT_API int plistsetnext(plist *list, void *item);
/* 271 */
MBKIT_API int plistsetprev(plist *list, void *item);
/* 272 */
MBKIT_API int plistsetlast(plist *list, void *item);
/* 273 */
MBKIT_API int plistinsertat(plist *list, int index, void *item);
/* 274 */
MBKIT_API intptr_t plistremoveat(plist *list, int index);
/* 275 */
MBKIT_API intptr_t plistremovematch(plist *list, void *key, plist_match_fn fn,
                                    void *user);
/* 276 */
MBKIT_API int plistclear(plist *list, plist_release_fn fn, void *user);
/* 277 */
MBKIT_API plist *plistcopy(const plist *list, plist_copy_fn fn, void *user);
/* 278 */
MBKIT_API int plistfind(plist *list, void *key, plist_match_fn fn,
                        void *user);
/* 279 */
MBKIT_API int plistforeach(const plist *list, plist_visit_fn fn, void *user);
/* 280 */
MBKIT_API int plistpush(plist *list, void *item);
/* 281 */
MBKIT_API intptr_t plistpop(plist *list);
/* 282 */
MBKIT_API int plistsort(plist *list, plist_compare_fn fn, void *user);
/* 283 */
MBKIT_API int plistmissing(const plist *list, void *key, plist_key_fn fn,
                           void *user);
/* 284 */
MBKIT_API int plistswap(plist *list, int i, int j);
/* 285 */
MBKIT_API int plistfreeitem(void *item, void *user);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_PLIST_H */
