#ifndef MBKIT_LOCFMT_H
#define MBKIT_LOCFMT_H

/* mbkit: items of the user's locale for date and time output: day and month
   names, the AM and PM designators, and strftime-style formats for the date,
   the time and both, built once per process on first use. */

#include "mbkit/export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 051: the item's string, never null; the empty string for a number without
   an item (or while the table cannot be built). Items: 1 date and time
   format, 2 date format ("%m/%d/%Y"), 3 time format ("%I:%M:%S %p"), 6-12
   day names Monday to Sunday, 13-19 abbreviated day names, 20-31 month
   names, 32-43 abbreviated month names, 53 AM and 54 PM designator. Texts
   are UTF-8 while utf8 mode is on, else in the ANSI code page. The strings
   belong to the library and stay valid until it is unloaded; the table is
   built from the locale in force at first use. Safe from any thread. */
MBKIT_API const char *locfmt_item(int item);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_LOCFMT_H */
