#ifndef MBKIT_MODE_H
#define MBKIT_MODE_H

/* mbkit: utf8 mode and entry points by ordinal.

   utf8 mode is process-wide and not locked: set it once, early. */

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

/* 806: Sets utf8 mode to on when the byte is not zero, to off when it is zero.
   Nothing else happens: no conversion, no reset of other state, no effect on
   the native codeset. */
MBKIT_API void u8setmode(unsigned char on);

/* Address of the entry point with this ordinal, or NULL where the
   number carries none. */
MBKIT_API void *mbkit_entry_point(unsigned ordinal);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_MODE_H */
