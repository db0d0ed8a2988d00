#ifndef MBKIT_MBKIT_H
#define MBKIT_MBKIT_H

/* mbkit: every family header. Include this one, or only the families you use.

   The family headers of the codeset, string, formatting and utility
   functions use only C types. Windows names (BOOL, DWORD, HANDLE, the
   ERROR_ codes, ...) come only with the OS-bridge headers: mbkit/wintypes.h
   and mbkit/companions.h, which this header includes. A program that has
   names of its own that clash with them defines MBKIT_NO_WINDOWS_NAMES
   before including this header, or includes the family headers it needs.

   Conventions of every entry point: plain C functions, no exception
   crosses the interface; failures are the result values each comment
   names. Texts are NUL-terminated, in the native codeset (mbgetcodeset)
   unless a comment says otherwise. Output buffers belong to the caller and
   must have the size the comment states; memory the library returns is
   released with free() (LocalFree on Windows for the texts of
   u8FormatMessage and the catalog). The native codeset and utf8 mode are
   process-wide: set them once, early, before other threads use the
   library; otherwise the functions may run on any number of threads except
   where a comment says not. */

#include "mbkit/export.h"
#if !defined(MBKIT_NO_WINDOWS_NAMES)
#include "mbkit/wintypes.h"
#endif

#include "mbkit/mode.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"
#include "mbkit/legacy.h"
#include "mbkit/mbstring.h"
#include "mbkit/mime.h"
#include "mbkit/numeric.h"
#include "mbkit/print.h"
#include "mbkit/scan.h"
#include "mbkit/numparse.h"
#include "mbkit/clock.h"
#include "mbkit/locfmt.h"
#include "mbkit/zblob.h"
#include "mbkit/defrename.h"
#include "mbkit/plist.h"
#include "mbkit/regcfg.h"
#include "mbkit/txt.h"
#include "mbkit/catalog.h"
#if !defined(MBKIT_NO_WINDOWS_NAMES)
#include "mbkit/osthread.h"
#include "mbkit/osbridge.h"
#include "mbkit/osruntime.h"
#include "mbkit/companions.h"
#endif

#endif /* MBKIT_MBKIT_H */
