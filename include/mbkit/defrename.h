#ifndef MBKIT_DEFRENAME_H
#define MBKIT_DEFRENAME_H

/* mbkit: Renaming a server in exported object definition files. Every
   reference to the given server name inside the blocks that can hold one is
   replaced by its placeholder form; the file's content is replaced only when
   something was rewritten. Texts are in the native codeset. */

#include <stdio.h>

#include "mbkit/export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* 151: rewrites input (open for reading and writing, at its start) through
   output (a scratch stream open for writing and reading) and, when anything
   changed, copies the result back over input and truncates it. path is not
   used. Returns 1 when done (changed or not), 0 on failure: null arguments,
   a read error, memory, a malformed continuation line, or a failed write
   (input stays untouched unless the copy back itself failed). Neither stream
   is closed. */
MBKIT_API unsigned char defrenamestreams(FILE *input, FILE *output, const char *path,
                                         const char *server);

/* 152: defrenamestreams on the file at path, with a temporary scratch file
   (mode 0600, removed afterwards). 1 done, 0 failed. */
MBKIT_API unsigned char defrenamefile(const char *path, const char *server);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_DEFRENAME_H */
