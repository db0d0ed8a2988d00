#ifndef MBKIT_OSBRIDGE_H
#define MBKIT_OSBRIDGE_H

/* mbkit: UTF-8 wrappers of the wide-character system routines.
   While utf8 mode is off each calls the narrow routine unchanged; while it
   is on, text arguments cross as UTF-8 and reach the wide routine as UTF-16,
   and text results come back as UTF-8. A text argument whose UTF-16 form
   cannot get memory reaches the routine as an empty string, except for
   u8FormatMessage's format string and the registry's key and value names
   (u8RegCreateKeyEx, u8RegOpenKeyEx, u8RegSetValueEx, u8RegQueryValueEx),
   which fail the call with ERROR_OUTOFMEMORY instead. On POSIX the handles, find handles, modules and
   keys they return are released with the companions (mbkit/companions.h). */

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

/* 651: FormatMessage with UTF-8 texts in utf8 mode; results and the last error
   as FormatMessage gives them. */
MBKIT_API DWORD u8FormatMessage(DWORD dwFlags, LPCVOID lpSource,
                                DWORD dwMessageId, DWORD dwLanguageId,
                                LPSTR lpBuffer, DWORD nSize,
                                va_list *Arguments);
/* 652: OpenEvent with UTF-8 texts in utf8 mode; results and the last error
   as OpenEvent gives them. */
MBKIT_API HANDLE u8OpenEvent(DWORD dwDesiredAccess, BOOL bInheritHandle,
                             LPCSTR lpName);
/* 653: CreateEvent with UTF-8 texts in utf8 mode; results and the last error
   as CreateEvent gives them. */
MBKIT_API HANDLE u8CreateEvent(LPSECURITY_ATTRIBUTES lpEventAttributes,
                               BOOL bManualReset, BOOL bInitialState,
                               LPCSTR lpName);
/* 654: CreateFile with UTF-8 texts in utf8 mode; results and the last error
   as CreateFile gives them. */
MBKIT_API HANDLE u8CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess,
                              DWORD dwShareMode,
                              LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                              DWORD dwCreationDisposition,
                              DWORD dwFlagsAndAttributes,
                              HANDLE hTemplateFile);
/* 655: CreateProcess with UTF-8 texts in utf8 mode; results and the last error
   as CreateProcess gives them. */
MBKIT_API BOOL u8CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine,
                               LPSECURITY_ATTRIBUTES lpProcessAttributes,
                               LPSECURITY_ATTRIBUTES lpThreadAttributes,
                               BOOL bInheritHandles, DWORD dwCreationFlags,
                               LPVOID lpEnvironment,
                               LPCSTR lpCurrentDirectory,
                               LPSTARTUPINFOA lpStartupInfo,
                               LPPROCESS_INFORMATION lpProcessInformation);
/* 656: LoadLibrary with UTF-8 texts in utf8 mode; results and the last error
   as LoadLibrary gives them. */
MBKIT_API HMODULE u8LoadLibrary(LPCSTR lpLibFileName);
/* 657: CreateNamedPipe with UTF-8 texts in utf8 mode; results and the last error
   as CreateNamedPipe gives them. */
MBKIT_API HANDLE u8CreateNamedPipe(LPCSTR lpName, DWORD dwOpenMode,
                                   DWORD dwPipeMode, DWORD nMaxInstances,
                                   DWORD nOutBufferSize, DWORD nInBufferSize,
                                   DWORD nDefaultTimeOut,
                                   LPSECURITY_ATTRIBUTES lpSecurityAttributes);
/* 658: GetTempFileName with UTF-8 texts in utf8 mode; results and the last error
   as GetTempFileName gives them. */
MBKIT_API UINT u8GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString,
                                 UINT uUnique, LPSTR lpTempFileName);
/* 659: GetLocaleInfo with UTF-8 texts in utf8 mode; results and the last error
   as GetLocaleInfo gives them. */
MBKIT_API int u8GetLocaleInfo(LCID Locale, LCTYPE LCType, LPSTR lpLCData,
                              int cchData);
/* 660: MessageBox with UTF-8 texts in utf8 mode; results and the last error
   as MessageBox gives them. */
MBKIT_API int u8MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption,
                           UINT uType);
/* 661: RegCreateKeyEx with UTF-8 texts in utf8 mode; results and the last error
   as RegCreateKeyEx gives them. */
MBKIT_API LONG u8RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved,
                                LPSTR lpClass, DWORD dwOptions,
                                REGSAM samDesired,
                                LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                                PHKEY phkResult, LPDWORD lpdwDisposition);
/* 662: RegSetValueEx with UTF-8 texts in utf8 mode; results and the last error
   as RegSetValueEx gives them. */
MBKIT_API LONG u8RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved,
                               DWORD dwType, const BYTE *lpData,
                               DWORD cbData);
/* 663: RegOpenKeyEx with UTF-8 texts in utf8 mode; results and the last error
   as RegOpenKeyEx gives them. */
MBKIT_API LONG u8RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions,
                              REGSAM samDesired, PHKEY phkResult);
/* 664: RegQueryValueEx with UTF-8 texts in utf8 mode; results and the last error
   as RegQueryValueEx gives them. */
MBKIT_API LONG u8RegQueryValueEx(HKEY hKey, LPCSTR lpValueName,
                                 LPDWORD lpReserved, LPDWORD lpType,
                                 LPBYTE lpData, LPDWORD lpcbData);
/* 665: GetModuleFileName with UTF-8 texts in utf8 mode; results and the last error
   as GetModuleFileName gives them. */
MBKIT_API DWORD u8GetModuleFileName(HMODULE hModule, LPSTR lpFilename,
                                    DWORD nSize);
/* 666: GetVersionEx with UTF-8 texts in utf8 mode; results and the last error
   as GetVersionEx gives them. */
MBKIT_API BOOL u8GetVersionEx(LPOSVERSIONINFOA lpVersionInformation);
/* 667: GetTimeFormat with UTF-8 texts in utf8 mode; results and the last error
   as GetTimeFormat gives them. */
MBKIT_API int u8GetTimeFormat(LCID Locale, DWORD dwFlags,
                              const SYSTEMTIME *lpTime, LPCSTR lpFormat,
                              LPSTR lpTimeStr, int cchTime);
/* 668: GetDateFormat with UTF-8 texts in utf8 mode; results and the last error
   as GetDateFormat gives them. */
MBKIT_API int u8GetDateFormat(LCID Locale, DWORD dwFlags,
                              const SYSTEMTIME *lpDate, LPCSTR lpFormat,
                              LPSTR lpDateStr, int cchDate);
/* 669: LoadLibraryEx with UTF-8 texts in utf8 mode; results and the last error
   as LoadLibraryEx gives them. */
MBKIT_API HMODULE u8LoadLibraryEx(LPCSTR lpLibFileName, HANDLE hFile,
                                  DWORD dwFlags);
/* 670: GetProfileString with UTF-8 texts in utf8 mode; results and the last error
   as GetProfileString gives them. */
MBKIT_API DWORD u8GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName,
                                   LPCSTR lpDefault, LPSTR lpReturnedString,
                                   DWORD nSize);
/* 671: CreateDC with UTF-8 texts in utf8 mode; results and the last error
   as CreateDC gives them. */
MBKIT_API HDC u8CreateDC(LPCSTR pwszDriver, LPCSTR pwszDevice,
                         LPCSTR pszPort, const DEVMODEA *pdm);
/* 672: GetTempPath with UTF-8 texts in utf8 mode; results and the last error
   as GetTempPath gives them. */
MBKIT_API DWORD u8GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
/* 673: GetComputerName with UTF-8 texts in utf8 mode; results and the last error
   as GetComputerName gives them. */
MBKIT_API BOOL u8GetComputerName(LPSTR lpBuffer, LPDWORD nSize);
/* 674: MoveFileEx with UTF-8 texts in utf8 mode; results and the last error
   as MoveFileEx gives them. */
MBKIT_API BOOL u8MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName,
                            DWORD dwFlags);
/* 675: ReportEvent with UTF-8 texts in utf8 mode; results and the last error
   as ReportEvent gives them. */
MBKIT_API BOOL u8ReportEvent(HANDLE hEventLog, WORD wType, WORD wCategory,
                             DWORD dwEventID, PSID lpUserSid,
                             WORD wNumStrings, DWORD dwDataSize,
                             LPCSTR *lpStrings, LPVOID lpRawData);
/* 676: RegisterEventSource with UTF-8 texts in utf8 mode; results and the last error
   as RegisterEventSource gives them. */
MBKIT_API HANDLE u8RegisterEventSource(LPCSTR lpUNCServerName,
                                       LPCSTR lpSourceName);
/* 677: OpenSCManager with UTF-8 texts in utf8 mode; results and the last error
   as OpenSCManager gives them. */
MBKIT_API SC_HANDLE u8OpenSCManager(LPCSTR lpMachineName,
                                    LPCSTR lpDatabaseName,
                                    DWORD dwDesiredAccess);
/* 678: OpenService with UTF-8 texts in utf8 mode; results and the last error
   as OpenService gives them. */
MBKIT_API SC_HANDLE u8OpenService(SC_HANDLE hSCManager, LPCSTR lpServiceName,
                                  DWORD dwDesiredAccess);
/* 679: ChangeServiceConfig with UTF-8 texts in utf8 mode; results and the last error
   as ChangeServiceConfig gives them. */
MBKIT_API BOOL u8ChangeServiceConfig(SC_HANDLE hService, DWORD dwServiceType,
                                     DWORD dwStartType, DWORD dwErrorControl,
                                     LPCSTR lpBinaryPathName,
                                     LPCSTR lpLoadOrderGroup,
                                     LPDWORD lpdwTagId,
                                     LPCSTR lpDependencies,
                                     LPCSTR lpServiceStartName,
                                     LPCSTR lpPassword,
                                     LPCSTR lpDisplayName);
/* 680: CreateService with UTF-8 texts in utf8 mode; results and the last error
   as CreateService gives them. */
MBKIT_API SC_HANDLE u8CreateService(SC_HANDLE hSCManager,
                                    LPCSTR lpServiceName,
                                    LPCSTR lpDisplayName,
                                    DWORD dwDesiredAccess,
                                    DWORD dwServiceType, DWORD dwStartType,
                                    DWORD dwErrorControl,
                                    LPCSTR lpBinaryPathName,
                                    LPCSTR lpLoadOrderGroup,
                                    LPDWORD lpdwTagId,
                                    LPCSTR lpDependencies,
                                    LPCSTR lpServiceStartName,
                                    LPCSTR lpPassword);
/* 681: RegisterServiceCtrlHandler with UTF-8 texts in utf8 mode; results and the last error
   as RegisterServiceCtrlHandler gives them. */
MBKIT_API SERVICE_STATUS_HANDLE u8RegisterServiceCtrlHandler(
    LPCSTR lpServiceName, LPHANDLER_FUNCTION lpHandlerProc);
/* 682: GetUserName with UTF-8 texts in utf8 mode; results and the last error
   as GetUserName gives them. */
MBKIT_API BOOL u8GetUserName(LPSTR lpBuffer, LPDWORD pcbBuffer);
/* 683: QueryServiceConfig with UTF-8 texts in utf8 mode; results and the last error
   as QueryServiceConfig gives them. */
MBKIT_API BOOL u8QueryServiceConfig(SC_HANDLE hService,
                                    LPQUERY_SERVICE_CONFIGA lpServiceConfig,
                                    DWORD cbBufSize, LPDWORD pcbBytesNeeded);
/* 684: GetObject with UTF-8 texts in utf8 mode; results and the last error
   as GetObject gives them. */
MBKIT_API int u8GetObject(HANDLE h, int c, LPVOID pv);
/* 685: a new array of the count wide strings converted into the code page,
   closed by a null entry (a null string gives a null entry); the caller
   frees every string and the array with free(). Independent of utf8 mode.
   Null with ERROR_INVALID_PARAMETER for a negative count, no strings for a
   positive one or a code page the converter does not know; with
   ERROR_OUTOFMEMORY when memory runs out. */
MBKIT_API char **u8WideCharToMultiByteArray(int count, WCHAR *const *wide,
                                            UINT codepage);
/* 686: LoadString with UTF-8 texts in utf8 mode; results and the last error
   as LoadString gives them. */
MBKIT_API int u8LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer,
                           int cchBufferMax);
/* 687: LogonUser with UTF-8 texts in utf8 mode; results and the last error
   as LogonUser gives them. */
MBKIT_API BOOL u8LogonUser(LPCSTR lpszUsername, LPCSTR lpszDomain,
                           LPCSTR lpszPassword, DWORD dwLogonType,
                           DWORD dwLogonProvider, PHANDLE phToken);
/* 688: OpenEventLog with UTF-8 texts in utf8 mode; results and the last error
   as OpenEventLog gives them. */
MBKIT_API HANDLE u8OpenEventLog(LPCSTR lpUNCServerName, LPCSTR lpSourceName);
/* 689: RegQueryInfoKey with UTF-8 texts in utf8 mode; results and the last error
   as RegQueryInfoKey gives them. */
MBKIT_API LONG u8RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass,
                                 LPDWORD lpReserved, LPDWORD lpcSubKeys,
                                 LPDWORD lpcbMaxSubKeyLen,
                                 LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                 LPDWORD lpcbMaxValueNameLen,
                                 LPDWORD lpcbMaxValueLen,
                                 LPDWORD lpcbSecurityDescriptor,
                                 PFILETIME lpftLastWriteTime);
/* 690: OpenFileMapping with UTF-8 texts in utf8 mode; results and the last error
   as OpenFileMapping gives them. */
MBKIT_API HANDLE u8OpenFileMapping(DWORD dwDesiredAccess, BOOL bInheritHandle,
                                   LPCSTR lpName);
/* 691: CreateFileMapping with UTF-8 texts in utf8 mode; results and the last error
   as CreateFileMapping gives them. */
MBKIT_API HANDLE u8CreateFileMapping(HANDLE hFile,
                                     LPSECURITY_ATTRIBUTES lpFileMappingAttributes,
                                     DWORD flProtect, DWORD dwMaximumSizeHigh,
                                     DWORD dwMaximumSizeLow, LPCSTR lpName);
/* 692: OutputDebugString with UTF-8 texts in utf8 mode; results and the last error
   as OutputDebugString gives them. */
MBKIT_API void u8OutputDebugString(LPCSTR lpOutputString);
/* 693: GetModuleHandle with UTF-8 texts in utf8 mode; results and the last error
   as GetModuleHandle gives them. */
MBKIT_API HMODULE u8GetModuleHandle(LPCSTR lpModuleName);
/* 694: CreateSemaphore with UTF-8 texts in utf8 mode; results and the last error
   as CreateSemaphore gives them. */
MBKIT_API HANDLE u8CreateSemaphore(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes,
                                   LONG lInitialCount, LONG lMaximumCount,
                                   LPCSTR lpName);
/* 695: FindFirstFile with UTF-8 texts in utf8 mode; results and the last error
   as FindFirstFile gives them. */
MBKIT_API HANDLE u8FindFirstFile(LPCSTR lpFileName,
                                 LPWIN32_FIND_DATAA lpFindFileData);
/* 696: FindNextFile with UTF-8 texts in utf8 mode; results and the last error
   as FindNextFile gives them. */
MBKIT_API BOOL u8FindNextFile(HANDLE hFindFile,
                              LPWIN32_FIND_DATAA lpFindFileData);
/* 697: WaitNamedPipe with UTF-8 texts in utf8 mode; results and the last error
   as WaitNamedPipe gives them. */
MBKIT_API BOOL u8WaitNamedPipe(LPCSTR lpNamedPipeName, DWORD nTimeOut);
/* 698: GetFileAttributes with UTF-8 texts in utf8 mode; results and the last error
   as GetFileAttributes gives them. */
MBKIT_API DWORD u8GetFileAttributes(LPCSTR lpFileName);
/* 699: _stat64i32 with UTF-8 texts in utf8 mode; results and the last error
   as _stat64i32 gives them. */
MBKIT_API int u8_stat64i32(const char *path, struct _stat64i32 *buffer);
/* 700: _chdir with UTF-8 texts in utf8 mode; results and the last error
   as _chdir gives them. */
MBKIT_API int u8_chdir(const char *dirname);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_OSBRIDGE_H */
