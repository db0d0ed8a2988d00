#ifndef MBKIT_TXT_H
#define MBKIT_TXT_H

/* mbkit: Text trims, XML encoding declarations and pair lists.

   Strings returned by these functions come from malloc and are freed with
   free() unless a comment says otherwise. Thread-safe. */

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
    /* Four bytes in all: a four-character name leaves no room for a NUL, so bound any read by the
       array size. */
    char name[4];
    int32_t value;
} txtpair;

typedef struct txtpairlist {
    uint32_t count;
    txtpair *pairs;
} txtpairlist;

#if UINTPTR_MAX > 0xFFFFFFFFu
/* A 4-byte count, 4 bytes of padding to align the pointer, and the 8-byte pointer. */
MBKIT_STATIC_ASSERT(txtpairlist_record_size, sizeof(txtpairlist) == 16);
#endif
MBKIT_STATIC_ASSERT(txtpair_record_size, sizeof(txtpair) == 8);

/* 301: Copies src into dst without leading spaces and tabs and without
   trailing spaces, tabs, newlines and periods. */
MBKIT_API void txttrimcopy(char *dst, const char *src);
/* 302: Removes leading and trailing spaces (0x20 only) in place. */
MBKIT_API void txttrim(char *s);
/* 303: When the start of src holds an XML declaration with a double-quoted
   encoding attribute, *out receives a new copy of src whose encoding names the
   codeset; otherwise *out is null. */
MBKIT_API void xmlencset(const char *src, int codeset, char **out);
/* 304: Writes the pair text of list into buf from offset *pos on and advances
   pos; 0, or -3 when it does not fit. */
MBKIT_API int txtpairsformat(const txtpairlist *list, unsigned int *pos,
                             unsigned int size, char *buf);
/* 305: Parses pair text into list; 0, MBKIT_TXT_NO_BACKSLASH when text holds
   no backslash, MBKIT_TXT_NO_MEMORY when memory runs out. */
#define MBKIT_TXT_NO_BACKSLASH 402
#define MBKIT_TXT_NO_MEMORY 300
MBKIT_API int txtpairsparse(const char *text, txtpairlist *list);
/* 306: Stores the value of the encoding attribute of the XML declaration at
   the start of text, or the empty string. */
MBKIT_API void xmlencget(const char *text, char *dst);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_TXT_H */
