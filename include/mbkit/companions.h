#ifndef MBKIT_COMPANIONS_H
#define MBKIT_COMPANIONS_H

/* Companions for POSIX callers of the wrappers: a program that gets a HANDLE,
   a find handle, a module, a registry key or a local memory block from the
   library releases it, and reads the thread's last error, through these.
   They exist on POSIX only (on Windows the system routines of the same names
   serve); the library never exports the bare Windows names. */

#include "mbkit/export.h"
#include "mbkit/wintypes.h"

#if !defined(_WIN32)

#ifdef __cplusplus
extern "C" {
#endif

/* The calling thread's last error, as the wrappers set it. */
MBKIT_API DWORD mbkit_GetLastError(void);
MBKIT_API void mbkit_SetLastError(DWORD error);

/* Close a file or process handle (a process that has ended is reaped);
   FALSE with ERROR_INVALID_HANDLE for any other value. */
MBKIT_API BOOL mbkit_CloseHandle(HANDLE handle);

/* Close a handle from u8FindFirstFile. */
MBKIT_API BOOL mbkit_FindClose(HANDLE find);

/* Release a module from u8LoadLibrary / u8LoadLibraryEx. */
MBKIT_API BOOL mbkit_FreeLibrary(HMODULE module);

/* Close a registry key from u8RegOpenKeyEx / u8RegCreateKeyEx; the result is
   a status code (ERROR_SUCCESS or ERROR_INVALID_HANDLE). */
MBKIT_API LONG mbkit_RegCloseKey(HKEY key);

/* Wait for a process handle from u8CreateProcess: WAIT_OBJECT_0 when the
   process has ended, WAIT_TIMEOUT when milliseconds passed first (never
   with INFINITE), WAIT_FAILED for another handle. */
MBKIT_API DWORD mbkit_WaitForSingleObject(HANDLE handle, DWORD milliseconds);

/* The exit code of a process handle: STILL_ACTIVE (259) while it runs, its
   exit status after it ended (128 + the signal number if a signal ended it). */
MBKIT_API BOOL mbkit_GetExitCodeProcess(HANDLE process, LPDWORD exit_code);

/* Release a block the library allocated with LocalAlloc (for example the
   text of u8FormatMessage); returns NULL. Such blocks may also be released
   with free(). */
MBKIT_API HLOCAL mbkit_LocalFree(HLOCAL block);

#ifdef __cplusplus
}
#endif

#endif /* !_WIN32 */

#endif /* MBKIT_COMPANIONS_H */
