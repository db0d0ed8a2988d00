#ifndef MBKIT_PLIST_H
#define MBKIT_PLIST_H

/* mbkit: Pointer list with a cursor.

   Results of the list functions: -1 to -5 for failures as each comment
   says. A list is not locked: one thread at a time per list; plistsort
   keeps its comparator in process-wide state, so no two sorts may run at
   once. Items belong to the caller; plistdestroy hands them to the free
   function given. */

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

/* The layout is visible to callers and pinned by the size assertion below, so fields cannot be
   reordered, widened or dropped without breaking code already built against it. */
typedef struct plist {
    int16_t reserved;
    /* Signed 16-bit like the count and capacity, although the calls pass indexes as int; positions
       above 32767 do not fit. */
    int16_t cursor;
    int16_t count;
    int16_t capacity;
    /* Takes offsets 8 to 15, which puts items at offset 16. */
    uint64_t reserved1;
    /* An array of pointers, hence the double indirection; the list stores addresses and knows
       nothing of the size or type of what they point to. */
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
/* Four 16-bit fields make 8 bytes, then three 8-byte fields make 24, giving 32. With 4-byte
   pointers the sum differs, so the check is limited to wider ones. */
MBKIT_STATIC_ASSERT(plist_record_size, sizeof(plist) == 32);
#endif

/* 251: New list with capacity initial (10 when initial is 0), count 0, cursor
   -1, slots zeroed. Null when memory runs out or initial is negative. Returns:
   list or null. */
MBKIT_API plist *plistcreate(int initial);
/* 252: Calls fn on each non-null item from the last to the first; a negative
   result stops and is returned with the list left intact; otherwise frees the
   array and the record, 0. */
MBKIT_API int plistdestroy(plist *list, plist_release_fn fn, void *user);
/* 253: count, or -2. */
MBKIT_API int plistcount(const plist *list);
/* 254: capacity, or -2. */
MBKIT_API int plistcapacity(const plist *list);
/* 255: cursor, or -2. */
MBKIT_API int plistcursor(const plist *list);
/* 256: Appends; cursor = index of the new item; 0 or -3. */
MBKIT_API int plistappend(plist *list, void *item);
/* 257: Stores item at index, growing the array when index >= capacity; cursor
   = index; count becomes index + 1 if index >= count; 0 or -3. */
MBKIT_API int plistput(plist *list, int index, void *item);
/* 258: Appends unless plistmissing finds the item; then -4. */
MBKIT_API int plistappendunique(plist *list, void *item, plist_key_fn fn);
/* 259: Inserts before the first item the new item sorts before; appends when
   there is none. */
MBKIT_API int plistinsertsorted(plist *list, void *item, plist_order_fn fn,
                                void *user);
/* 260: Item at the cursor; null when the list is empty or the cursor is -1.
   Returns: item. */
MBKIT_API intptr_t plistcurrent(const plist *list);
/* 261: Item at index and cursor = index; -5 when index < 0 or index >= count.
   Returns: item. */
MBKIT_API intptr_t plistget(plist *list, int index);
/* 262: cursor = 0 and its item; null when empty. Returns: item. */
MBKIT_API intptr_t plistfirst(plist *list);
/* 263: cursor + 1 and its item; -1 when the cursor is at or after the last
   item. Returns: item. */
MBKIT_API intptr_t plistnext(plist *list);
/* 264: cursor - 1 and its item; -1 when the cursor is at or before the first
   item. Returns: item. */
MBKIT_API intptr_t plistprev(plist *list);
/* 265: cursor = count - 1 and its item; null when empty. Returns: item. */
MBKIT_API intptr_t plistlast(plist *list);
/* 266: Replaces the item at the cursor; -1 when the list is empty or the
   cursor is -1. */
MBKIT_API int plistsetcurrent(plist *list, void *item);
/* 267: Replaces the item at index and cursor = index; -5 when index < 0 or
   index >= count. */
MBKIT_API int plistsetat(plist *list, int index, void *item);
/* 268: Stores at slot 0 (count becomes 1 if it was 0); cursor = 0. */
MBKIT_API int plistsetfirst(plist *list, void *item);
/* 269: cursor = index; -5 when index < 0 or index >= count. */
MBKIT_API int plistseek(plist *list, int index);
/* 270: cursor + 1, then replaces that item; -1 at the last item. */
MBKIT_API int plistsetnext(plist *list, void *item);
/* 271: cursor - 1, then replaces that item; -1 at the first item. */
MBKIT_API int plistsetprev(plist *list, void *item);
/* 272: Stores at slot count - 1 (count becomes 1 if it was 0); cursor = that
   slot. */
MBKIT_API int plistsetlast(plist *list, void *item);
/* 273: Inserts at index, shifting later items up; cursor = index; 0 or -3. */
MBKIT_API int plistinsertat(plist *list, int index, void *item);
/* 274: Removes and returns the item at index, shifting later items down;
   cursor = index - 1; -5 when out of range. Returns: item. */
MBKIT_API intptr_t plistremoveat(plist *list, int index);
/* 275: Removes and returns the first matching item (as plistremoveat); -1 when
   none matches. Returns: item. */
MBKIT_API intptr_t plistremovematch(plist *list, void *key, plist_match_fn fn,
                                    void *user);
/* 276: Calls fn on each non-null item from the last to the first (negative
   stops and is returned, list unchanged); then nulls all used slots and sets
   count to 0; 0. */
MBKIT_API int plistclear(plist *list, plist_release_fn fn, void *user);
/* 277: New list with the same capacity, count, cursor and reserved fields;
   items copied, or produced by fn. Returns: list or null. */
MBKIT_API plist *plistcopy(const plist *list, plist_copy_fn fn, void *user);
/* 278: Index of the first match and cursor = that index; -1 when none. */
MBKIT_API int plistfind(plist *list, void *key, plist_match_fn fn,
                        void *user);
/* 279: Calls fn on each non-null item from the first; a non-zero result stops
   the walk and is returned; 0 at the end. */
MBKIT_API int plistforeach(const plist *list, plist_visit_fn fn, void *user);
/* 280: Same operation as plistappend. */
MBKIT_API int plistpush(plist *list, void *item);
/* 281: Removes and returns the last item; cursor = new count - 1; -1 when
   empty. Returns: item. */
MBKIT_API intptr_t plistpop(plist *list);
/* 282: Sorts the used slots with the runtime's qsort and fn; 0. */
MBKIT_API int plistsort(plist *list, plist_compare_fn fn, void *user);
/* 283: 1 when no item matches; 0 when one does, and also when the list is
   null. */
MBKIT_API int plistmissing(const plist *list, void *key, plist_key_fn fn,
                           void *user);
/* 284: Swaps the items at i and j, 1; 0 when the list is null or either index
   is outside 0 to count - 1. Cursor unchanged. */
MBKIT_API int plistswap(plist *list, int i, int j);
/* 285: Releases item with the runtime's free if it is not null; always 0. Fits
   the destroy and clear callback shape. */
MBKIT_API int plistfreeitem(void *item, void *user);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_PLIST_H */
