#ifndef MBKIT_OSBRIDGE_H
#define MBKIT_OSBRIDGE_H

/* mbkit: UTF-8 wrappers of the wide-character system routines.
   While utf8 mode is off each calls the narrow routine unchanged; while it
   is on, text arguments cross as UTF-8 and reach the wide routine as UTF-16,
   and text results come back as UTF-8. On POSIX the handles, find handles,
   modules and keys they return are released with the companions
   (mbkit/companions.h). */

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

/* 651 */
MBKIT_API DWORD u8FormatMessage(DWORD dwFlags, LPCVOID lpSource,
                                DWORD dwMessageId, DWORD dwLanguageId,
                                LPSTR lpBuffer, DWORD nSize,
                                va_list *Arguments);
/* 652 */
MBKIT_API HANDLE u8OpenEvent(DWORD dwDesiredAccess, BOOL bInheritHandle,
                             LPCSTR lpName);
/* 653 */
MBKIT_API HANDLE u8CreateEvent(LPSECURITY_ATTRIBUTES lpEventAttributes,
                               BOOL bManualReset, BOOL bInitialState,
                               LPCSTR lpName);
/* 654 */
MBKIT_API HANDLE u8CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess,
                              DWORD dwShareMode,
                              LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                              DWORD dwCreationDisposition,
                              DWORD dwFlagsAndAttributes,
                              HANDLE hTemplateFile);
/* 655 */
MBKIT_API BOOL u8CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine,
                               LPSECURITY_ATTRIBUTES lpProcessAttributes,
                               LPSECURITY_ATTRIBUTES lpThreadAttributes,
                               BOOL bInheritHandles, DWORD dwCreationFlags,
                               LPVOID lpEnvironment,
                               LPCSTR lpCurrentDirectory,
                               LPSTARTUPINFOA lpStartupInfo,
                               LPPROCESS_INFORMATION lpProcessInformation);
/* 656 */
MBKIT_API HMODULE u8LoadLibrary(LPCSTR lpLibFileName);
/* 657 */
MBKIT_API HANDLE u8CreateNamedPipe(LPCSTR lpName, DWORD dwOpenMode,
                                   DWORD dwPipeMode, DWORD nMaxInstances,
                                   DWORD nOutBufferSize, DWORD nInBufferSize,
                                   DWORD nDefaultTimeOut,
                                   LPSECURITY_ATTRIBUTES lpSecurityAttributes);
/* 658 */
MBKIT_API UINT u8GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString,
                                 UINT uUnique, LPSTR lpTempFileName);
/* 659 */
MBKIT_API int u8GetLocaleInfo(LCID Locale, LCTYPE LCType, LPSTR lpLCData,
                              int cchData);
/* 660 */
MBKIT_API int u8MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption,
                           UINT uType);
/* 661 */
MBKIT_API LONG u8RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved,
                                LPSTR lpClass, DWORD dwOptions,
                                REGSAM samDesired,
                                LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                                PHKEY phkResult, LPDWORD lpdwDisposition);
/* 662 */
MBKIT_API LONG u8RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved,
                               DWORD dwType, const BYTE *lpData,
                               DWORD cbData);
/* 663 */
MBKIT_API LONG u8RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions,
                              REGSAM samDesired, PHKEY phkResult);
/* 664 */
MBKIT_API LONG u8RegQueryValueEx(HKEY hKey, LPCSTR lpValueName,
                                 LPDWORD lpReserved, LPDWORD lpType,
                                 LPBYTE lpData, LPDWORD lpcbData);
/* 665 */
MBKIT_API DWORD u8GetModuleFileName(HMODULE hModule, LPSTR lpFilename,
                                    DWORD nSize);
/* 666 */
MBKIT_API BOOL u8GetVersionEx(LPOSVERSIONINFOA lpVersionInformation);
/* 667 */
MBKIT_API int u8GetTimeFormat(LCID Locale, DWORD dwFlags,
                              const SYSTEMTIME *lpTime, LPCSTR lpFormat,
                              LPSTR lpTimeStr, int cchTime);
/* 668 */
MBKIT_API int u8GetDateFormat(LCID Locale, DWORD dwFlags,
                              const SYSTEMTIME *lpDate, LPCSTR lpFormat,
                              LPSTR lpDateStr, int cchDate);
/* 669 */
MBKIT_API HMODULE u8LoadLibraryEx(LPCSTR lpLibFileName, HANDLE hFile,
                                  DWORD dwFlags);
/* 670 */
MBKIT_API DWORD u8GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName,
                                   LPCSTR lpDefault, LPSTR lpReturnedString,
                                   DWORD nSize);
/* 671 */
MBKIT_API HDC u8CreateDC(LPCSTR pwszDriver, LPCSTR pwszDevice,
                         LPCSTR pszPort, const DEVMODEA *pdm);
/* 672 */
MBKIT_API DWORD u8GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
/* 673 */
MBKIT_API BOOL u8GetComputerName(LPSTR lpBuffer, LPDWORD nSize);
/* 674 */
MBKIT_API BOOL u8MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName,
                            DWORD dwFlags);
/* 675 */
MBKIT_API BOOL u8ReportEvent(HANDLE hEventLog, WORD wType, WORD wCategory,
                             DWORD dwEventID, PSID lpUserSid,
                             WORD wNumStrings, DWORD dwDataSize,
                             LPCSTR *lpStrings, LPVOID lpRawData);
/* 676 */
MBKIT_API HANDLE u8RegisterEventSource(LPCSTR lpUNCServerName,
                                       LPCSTR lpSourceName);
/* 677 */
MBKIT_API SC_HANDLE u8OpenSCManager(LPCSTR lpMachineName,
                                    LPCSTR lpDatabaseName,
                                    DWORD dwDesiredAccess);
/* 678 */
MBKIT_API SC_HANDLE u8OpenService(SC_HANDLE hSCManager, LPCSTR lpServiceName,
                                  DWORD dwDesiredAccess);
/* 679 */
MBKIT_API BOOL u8ChangeServiceConfig(SC_HANDLE hService, DWORD dwServiceType,
                                     DWORD dwStartType, DWORD dwErrorControl,
                                     LPCSTR lpBinaryPathName,
                                     LPCSTR lpLoadOrderGroup,
                                     LPDWORD lpdwTagId,
                                     LPCSTR lpDependencies,
                                     LPCSTR lpServiceStartName,
                                     LPCSTR lpPassword,
                                     LPCSTR lpDisplayName);
/* 680 */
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
/* 681 */
MBKIT_API SERVICE_STATUS_HANDLE u8RegisterServiceCtrlHandler(
    LPCSTR lpServiceName, LPHANDLER_FUNCTION lpHandlerProc);
/* 682 */
MBKIT_API BOOL u8GetUserName(LPSTR lpBuffer, LPDWORD pcbBuffer);
/* 683 */
MBKIT_API BOOL u8QueryServiceConfig(SC_HANDLE hService,
                                    LPQUERY_SERVICE_CONFIGA lpServiceConfig,
                                    DWORD cbBufSize, LPDWORD pcbBytesNeeded);
/* 684 */
MBKIT_API int u8GetObject(HANDLE h, int c, LPVOID pv);
/* 685 */
MBKIT_API char **u8WideCharToMultiByteArray(int count, WCHAR *const *wide,
                                            UINT codepage);
/* 686 */
MBKIT_API int u8LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer,
                           int cchBufferMax);
/* 687 */
MBKIT_API BOOL u8LogonUser(LPCSTR lpszUsername, LPCSTR lpszDomain,
                           LPCSTR lpszPassword, DWORD dwLogonType,
                           DWORD dwLogonProvider, PHANDLE phToken);
/* 688 */
MBKIT_API HANDLE u8OpenEventLog(LPCSTR lpUNCServerName, LPCSTR lpSourceName);
/* 689 */
MBKIT_API LONG u8RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass,
                                 LPDWORD lpReserved, LPDWORD lpcSubKeys,
                                 LPDWORD lpcbMaxSubKeyLen,
                                 LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                 LPDWORD lpcbMaxValueNameLen,
                                 LPDWORD lpcbMaxValueLen,
                                 LPDWORD lpcbSecurityDescriptor,
                                 PFILETIME lpftLastWriteTime);
/* 690 */
MBKIT_API HANDLE u8OpenFileMapping(DWORD dwDesiredAccess, BOOL bInheritHandle,
                                   LPCSTR lpName);
/* 691 */
MBKIT_API HANDLE u8CreateFileMapping(HANDLE hFile,
                                     LPSECURITY_ATTRIBUTES lpFileMappingAttributes,
                                     DWORD flProtect, DWORD dwMaximumSizeHigh,
                                     DWORD dwMaximumSizeLow, LPCSTR lpName);
/* 692 */
MBKIT_API void u8OutputDebugString(LPCSTR lpOutputString);
/* 693 */
MBKIT_API HMODULE u8GetModuleHandle(LPCSTR lpModuleName);
/* 694 */
MBKIT_API HANDLE u8CreateSemaphore(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes,
                                   LONG lInitialCount, LONG lMaximumCount,
                                   LPCSTR lpName);
/* 695 */
MBKIT_API HANDLE u8FindFirstFile(LPCSTR lpFileName,
                                 LPWIN32_FIND_DATAA lpFindFileData);
/* 696 */
MBKIT_API BOOL u8FindNextFile(HANDLE hFindFile,
                              LPWIN32_FIND_DATAA lpFindFileData);
/* 697 */
MBKIT_API BOOL u8WaitNamedPipe(LPCSTR lpNamedPipeName, DWORD nTimeOut);
/* 698 */
MBKIT_API DWORD u8GetFileAttributes(LPCSTR lpFileName);
/* 699 */
MBKIT_API int u8_stat64i32(const char *path, struct _stat64i32 *buffer);
/* 700 */
MBKIT_API int u8_chdir(const char *dirname);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_OSBRIDGE_H */
