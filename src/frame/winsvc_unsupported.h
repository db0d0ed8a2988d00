// Seam family: services without a POSIX counterpart (named kernel objects,
// GDI, the event log, the service manager, logons). On POSIX every entry fails
// with ERROR_CALL_NOT_IMPLEMENTED and writes nothing into the caller's
// buffers. Included through frame/winsvc.h.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::win {

struct UnsupportedFamily {
    // Named kernel objects
    HANDLE (*OpenEventA)(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
    HANDLE (*OpenEventW)(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
    HANDLE(*CreateEventA)
    (LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName);
    HANDLE(*CreateEventW)
    (LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
     LPCWSTR lpName);
    HANDLE(*CreateNamedPipeA)
    (LPCSTR lpName, DWORD dwOpenMode, DWORD dwPipeMode, DWORD nMaxInstances, DWORD nOutBufferSize,
     DWORD nInBufferSize, DWORD nDefaultTimeOut, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
    HANDLE(*CreateNamedPipeW)
    (LPCWSTR lpName, DWORD dwOpenMode, DWORD dwPipeMode, DWORD nMaxInstances, DWORD nOutBufferSize,
     DWORD nInBufferSize, DWORD nDefaultTimeOut, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
    BOOL (*WaitNamedPipeA)(LPCSTR lpNamedPipeName, DWORD nTimeOut);
    BOOL (*WaitNamedPipeW)(LPCWSTR lpNamedPipeName, DWORD nTimeOut);
    HANDLE(*CreateSemaphoreA)
    (LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
     LPCSTR lpName);
    HANDLE(*CreateSemaphoreW)
    (LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
     LPCWSTR lpName);
    HANDLE (*OpenFileMappingA)(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
    HANDLE (*OpenFileMappingW)(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
    HANDLE(*CreateFileMappingA)
    (HANDLE hFile, LPSECURITY_ATTRIBUTES lpFileMappingAttributes, DWORD flProtect,
     DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCSTR lpName);
    HANDLE(*CreateFileMappingW)
    (HANDLE hFile, LPSECURITY_ATTRIBUTES lpFileMappingAttributes, DWORD flProtect,
     DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName);

    // GDI
    HDC (*CreateDCA)(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR pszPort, const DEVMODEA *pdm);
    HDC (*CreateDCW)(LPCWSTR pwszDriver, LPCWSTR pwszDevice, LPCWSTR pszPort, const DEVMODEW *pdm);
    int (*GetObjectA)(HANDLE h, int c, LPVOID pv);
    int (*GetObjectW)(HANDLE h, int c, LPVOID pv);

    // Event log
    BOOL(*ReportEventA)
    (HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, PSID lpUserSid,
     WORD wNumStrings, DWORD dwDataSize, LPCSTR *lpStrings, LPVOID lpRawData);
    BOOL(*ReportEventW)
    (HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, PSID lpUserSid,
     WORD wNumStrings, DWORD dwDataSize, LPCWSTR *lpStrings, LPVOID lpRawData);
    HANDLE (*RegisterEventSourceA)(LPCSTR lpUNCServerName, LPCSTR lpSourceName);
    HANDLE (*RegisterEventSourceW)(LPCWSTR lpUNCServerName, LPCWSTR lpSourceName);
    HANDLE (*OpenEventLogA)(LPCSTR lpUNCServerName, LPCSTR lpSourceName);
    HANDLE (*OpenEventLogW)(LPCWSTR lpUNCServerName, LPCWSTR lpSourceName);

    // Service manager
    SC_HANDLE (*OpenSCManagerA)(LPCSTR lpMachineName, LPCSTR lpDatabaseName, DWORD dwDesiredAccess);
    SC_HANDLE(*OpenSCManagerW)
    (LPCWSTR lpMachineName, LPCWSTR lpDatabaseName, DWORD dwDesiredAccess);
    SC_HANDLE (*OpenServiceA)(SC_HANDLE hSCManager, LPCSTR lpServiceName, DWORD dwDesiredAccess);
    SC_HANDLE (*OpenServiceW)(SC_HANDLE hSCManager, LPCWSTR lpServiceName, DWORD dwDesiredAccess);
    BOOL(*ChangeServiceConfigA)
    (SC_HANDLE hService, DWORD dwServiceType, DWORD dwStartType, DWORD dwErrorControl,
     LPCSTR lpBinaryPathName, LPCSTR lpLoadOrderGroup, LPDWORD lpdwTagId, LPCSTR lpDependencies,
     LPCSTR lpServiceStartName, LPCSTR lpPassword, LPCSTR lpDisplayName);
    BOOL(*ChangeServiceConfigW)
    (SC_HANDLE hService, DWORD dwServiceType, DWORD dwStartType, DWORD dwErrorControl,
     LPCWSTR lpBinaryPathName, LPCWSTR lpLoadOrderGroup, LPDWORD lpdwTagId, LPCWSTR lpDependencies,
     LPCWSTR lpServiceStartName, LPCWSTR lpPassword, LPCWSTR lpDisplayName);
    SC_HANDLE(*CreateServiceA)
    (SC_HANDLE hSCManager, LPCSTR lpServiceName, LPCSTR lpDisplayName, DWORD dwDesiredAccess,
     DWORD dwServiceType, DWORD dwStartType, DWORD dwErrorControl, LPCSTR lpBinaryPathName,
     LPCSTR lpLoadOrderGroup, LPDWORD lpdwTagId, LPCSTR lpDependencies, LPCSTR lpServiceStartName,
     LPCSTR lpPassword);
    SC_HANDLE(*CreateServiceW)
    (SC_HANDLE hSCManager, LPCWSTR lpServiceName, LPCWSTR lpDisplayName, DWORD dwDesiredAccess,
     DWORD dwServiceType, DWORD dwStartType, DWORD dwErrorControl, LPCWSTR lpBinaryPathName,
     LPCWSTR lpLoadOrderGroup, LPDWORD lpdwTagId, LPCWSTR lpDependencies,
     LPCWSTR lpServiceStartName, LPCWSTR lpPassword);
    SERVICE_STATUS_HANDLE(*RegisterServiceCtrlHandlerA)
    (LPCSTR lpServiceName, LPHANDLER_FUNCTION lpHandlerProc);
    SERVICE_STATUS_HANDLE(*RegisterServiceCtrlHandlerW)
    (LPCWSTR lpServiceName, LPHANDLER_FUNCTION lpHandlerProc);
    BOOL(*QueryServiceConfigA)
    (SC_HANDLE hService, LPQUERY_SERVICE_CONFIGA lpServiceConfig, DWORD cbBufSize,
     LPDWORD pcbBytesNeeded);
    BOOL(*QueryServiceConfigW)
    (SC_HANDLE hService, LPQUERY_SERVICE_CONFIGW lpServiceConfig, DWORD cbBufSize,
     LPDWORD pcbBytesNeeded);

    // Logons
    BOOL(*LogonUserA)
    (LPCSTR lpszUsername, LPCSTR lpszDomain, LPCSTR lpszPassword, DWORD dwLogonType,
     DWORD dwLogonProvider, PHANDLE phToken);
    BOOL(*LogonUserW)
    (LPCWSTR lpszUsername, LPCWSTR lpszDomain, LPCWSTR lpszPassword, DWORD dwLogonType,
     DWORD dwLogonProvider, PHANDLE phToken);
};

inline UnsupportedFamily &unsupported_family();

inline HANDLE OpenEventA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName) {
    return unsupported_family().OpenEventA(dwDesiredAccess, bInheritHandle, lpName);
}
inline HANDLE OpenEventW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName) {
    return unsupported_family().OpenEventW(dwDesiredAccess, bInheritHandle, lpName);
}
inline HANDLE CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset,
                           BOOL bInitialState, LPCSTR lpName) {
    return unsupported_family().CreateEventA(lpEventAttributes, bManualReset, bInitialState,
                                             lpName);
}
inline HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset,
                           BOOL bInitialState, LPCWSTR lpName) {
    return unsupported_family().CreateEventW(lpEventAttributes, bManualReset, bInitialState,
                                             lpName);
}
inline HANDLE CreateNamedPipeA(LPCSTR lpName, DWORD dwOpenMode, DWORD dwPipeMode,
                               DWORD nMaxInstances, DWORD nOutBufferSize, DWORD nInBufferSize,
                               DWORD nDefaultTimeOut, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
    return unsupported_family().CreateNamedPipeA(lpName, dwOpenMode, dwPipeMode, nMaxInstances,
                                                 nOutBufferSize, nInBufferSize, nDefaultTimeOut,
                                                 lpSecurityAttributes);
}
inline HANDLE CreateNamedPipeW(LPCWSTR lpName, DWORD dwOpenMode, DWORD dwPipeMode,
                               DWORD nMaxInstances, DWORD nOutBufferSize, DWORD nInBufferSize,
                               DWORD nDefaultTimeOut, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
    return unsupported_family().CreateNamedPipeW(lpName, dwOpenMode, dwPipeMode, nMaxInstances,
                                                 nOutBufferSize, nInBufferSize, nDefaultTimeOut,
                                                 lpSecurityAttributes);
}
inline BOOL WaitNamedPipeA(LPCSTR lpNamedPipeName, DWORD nTimeOut) {
    return unsupported_family().WaitNamedPipeA(lpNamedPipeName, nTimeOut);
}
inline BOOL WaitNamedPipeW(LPCWSTR lpNamedPipeName, DWORD nTimeOut) {
    return unsupported_family().WaitNamedPipeW(lpNamedPipeName, nTimeOut);
}
inline HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount,
                               LONG lMaximumCount, LPCSTR lpName) {
    return unsupported_family().CreateSemaphoreA(lpSemaphoreAttributes, lInitialCount,
                                                 lMaximumCount, lpName);
}
inline HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount,
                               LONG lMaximumCount, LPCWSTR lpName) {
    return unsupported_family().CreateSemaphoreW(lpSemaphoreAttributes, lInitialCount,
                                                 lMaximumCount, lpName);
}
inline HANDLE OpenFileMappingA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName) {
    return unsupported_family().OpenFileMappingA(dwDesiredAccess, bInheritHandle, lpName);
}
inline HANDLE OpenFileMappingW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName) {
    return unsupported_family().OpenFileMappingW(dwDesiredAccess, bInheritHandle, lpName);
}
inline HANDLE CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES lpFileMappingAttributes,
                                 DWORD flProtect, DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow,
                                 LPCSTR lpName) {
    return unsupported_family().CreateFileMappingA(hFile, lpFileMappingAttributes, flProtect,
                                                   dwMaximumSizeHigh, dwMaximumSizeLow, lpName);
}
inline HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpFileMappingAttributes,
                                 DWORD flProtect, DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow,
                                 LPCWSTR lpName) {
    return unsupported_family().CreateFileMappingW(hFile, lpFileMappingAttributes, flProtect,
                                                   dwMaximumSizeHigh, dwMaximumSizeLow, lpName);
}
inline HDC CreateDCA(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR pszPort, const DEVMODEA *pdm) {
    return unsupported_family().CreateDCA(pwszDriver, pwszDevice, pszPort, pdm);
}
inline HDC CreateDCW(LPCWSTR pwszDriver, LPCWSTR pwszDevice, LPCWSTR pszPort, const DEVMODEW *pdm) {
    return unsupported_family().CreateDCW(pwszDriver, pwszDevice, pszPort, pdm);
}
inline int GetObjectA(HANDLE h, int c, LPVOID pv) {
    return unsupported_family().GetObjectA(h, c, pv);
}
inline int GetObjectW(HANDLE h, int c, LPVOID pv) {
    return unsupported_family().GetObjectW(h, c, pv);
}
inline BOOL ReportEventA(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID,
                         PSID lpUserSid, WORD wNumStrings, DWORD dwDataSize, LPCSTR *lpStrings,
                         LPVOID lpRawData) {
    return unsupported_family().ReportEventA(hEventLog, wType, wCategory, dwEventID, lpUserSid,
                                             wNumStrings, dwDataSize, lpStrings, lpRawData);
}
inline BOOL ReportEventW(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID,
                         PSID lpUserSid, WORD wNumStrings, DWORD dwDataSize, LPCWSTR *lpStrings,
                         LPVOID lpRawData) {
    return unsupported_family().ReportEventW(hEventLog, wType, wCategory, dwEventID, lpUserSid,
                                             wNumStrings, dwDataSize, lpStrings, lpRawData);
}
inline HANDLE RegisterEventSourceA(LPCSTR lpUNCServerName, LPCSTR lpSourceName) {
    return unsupported_family().RegisterEventSourceA(lpUNCServerName, lpSourceName);
}
inline HANDLE RegisterEventSourceW(LPCWSTR lpUNCServerName, LPCWSTR lpSourceName) {
    return unsupported_family().RegisterEventSourceW(lpUNCServerName, lpSourceName);
}
inline HANDLE OpenEventLogA(LPCSTR lpUNCServerName, LPCSTR lpSourceName) {
    return unsupported_family().OpenEventLogA(lpUNCServerName, lpSourceName);
}
inline HANDLE OpenEventLogW(LPCWSTR lpUNCServerName, LPCWSTR lpSourceName) {
    return unsupported_family().OpenEventLogW(lpUNCServerName, lpSourceName);
}
inline SC_HANDLE OpenSCManagerA(LPCSTR lpMachineName, LPCSTR lpDatabaseName,
                                DWORD dwDesiredAccess) {
    return unsupported_family().OpenSCManagerA(lpMachineName, lpDatabaseName, dwDesiredAccess);
}
inline SC_HANDLE OpenSCManagerW(LPCWSTR lpMachineName, LPCWSTR lpDatabaseName,
                                DWORD dwDesiredAccess) {
    return unsupported_family().OpenSCManagerW(lpMachineName, lpDatabaseName, dwDesiredAccess);
}
inline SC_HANDLE OpenServiceA(SC_HANDLE hSCManager, LPCSTR lpServiceName, DWORD dwDesiredAccess) {
    return unsupported_family().OpenServiceA(hSCManager, lpServiceName, dwDesiredAccess);
}
inline SC_HANDLE OpenServiceW(SC_HANDLE hSCManager, LPCWSTR lpServiceName, DWORD dwDesiredAccess) {
    return unsupported_family().OpenServiceW(hSCManager, lpServiceName, dwDesiredAccess);
}
inline BOOL ChangeServiceConfigA(SC_HANDLE hService, DWORD dwServiceType, DWORD dwStartType,
                                 DWORD dwErrorControl, LPCSTR lpBinaryPathName,
                                 LPCSTR lpLoadOrderGroup, LPDWORD lpdwTagId, LPCSTR lpDependencies,
                                 LPCSTR lpServiceStartName, LPCSTR lpPassword,
                                 LPCSTR lpDisplayName) {
    return unsupported_family().ChangeServiceConfigA(
        hService, dwServiceType, dwStartType, dwErrorControl, lpBinaryPathName, lpLoadOrderGroup,
        lpdwTagId, lpDependencies, lpServiceStartName, lpPassword, lpDisplayName);
}
inline BOOL ChangeServiceConfigW(SC_HANDLE hService, DWORD dwServiceType, DWORD dwStartType,
                                 DWORD dwErrorControl, LPCWSTR lpBinaryPathName,
                                 LPCWSTR lpLoadOrderGroup, LPDWORD lpdwTagId,
                                 LPCWSTR lpDependencies, LPCWSTR lpServiceStartName,
                                 LPCWSTR lpPassword, LPCWSTR lpDisplayName) {
    return unsupported_family().ChangeServiceConfigW(
        hService, dwServiceType, dwStartType, dwErrorControl, lpBinaryPathName, lpLoadOrderGroup,
        lpdwTagId, lpDependencies, lpServiceStartName, lpPassword, lpDisplayName);
}
inline SC_HANDLE CreateServiceA(SC_HANDLE hSCManager, LPCSTR lpServiceName, LPCSTR lpDisplayName,
                                DWORD dwDesiredAccess, DWORD dwServiceType, DWORD dwStartType,
                                DWORD dwErrorControl, LPCSTR lpBinaryPathName,
                                LPCSTR lpLoadOrderGroup, LPDWORD lpdwTagId, LPCSTR lpDependencies,
                                LPCSTR lpServiceStartName, LPCSTR lpPassword) {
    return unsupported_family().CreateServiceA(
        hSCManager, lpServiceName, lpDisplayName, dwDesiredAccess, dwServiceType, dwStartType,
        dwErrorControl, lpBinaryPathName, lpLoadOrderGroup, lpdwTagId, lpDependencies,
        lpServiceStartName, lpPassword);
}
inline SC_HANDLE CreateServiceW(SC_HANDLE hSCManager, LPCWSTR lpServiceName, LPCWSTR lpDisplayName,
                                DWORD dwDesiredAccess, DWORD dwServiceType, DWORD dwStartType,
                                DWORD dwErrorControl, LPCWSTR lpBinaryPathName,
                                LPCWSTR lpLoadOrderGroup, LPDWORD lpdwTagId, LPCWSTR lpDependencies,
                                LPCWSTR lpServiceStartName, LPCWSTR lpPassword) {
    return unsupported_family().CreateServiceW(
        hSCManager, lpServiceName, lpDisplayName, dwDesiredAccess, dwServiceType, dwStartType,
        dwErrorControl, lpBinaryPathName, lpLoadOrderGroup, lpdwTagId, lpDependencies,
        lpServiceStartName, lpPassword);
}
inline SERVICE_STATUS_HANDLE RegisterServiceCtrlHandlerA(LPCSTR lpServiceName,
                                                         LPHANDLER_FUNCTION lpHandlerProc) {
    return unsupported_family().RegisterServiceCtrlHandlerA(lpServiceName, lpHandlerProc);
}
inline SERVICE_STATUS_HANDLE RegisterServiceCtrlHandlerW(LPCWSTR lpServiceName,
                                                         LPHANDLER_FUNCTION lpHandlerProc) {
    return unsupported_family().RegisterServiceCtrlHandlerW(lpServiceName, lpHandlerProc);
}
inline BOOL QueryServiceConfigA(SC_HANDLE hService, LPQUERY_SERVICE_CONFIGA lpServiceConfig,
                                DWORD cbBufSize, LPDWORD pcbBytesNeeded) {
    return unsupported_family().QueryServiceConfigA(hService, lpServiceConfig, cbBufSize,
                                                    pcbBytesNeeded);
}
inline BOOL QueryServiceConfigW(SC_HANDLE hService, LPQUERY_SERVICE_CONFIGW lpServiceConfig,
                                DWORD cbBufSize, LPDWORD pcbBytesNeeded) {
    return unsupported_family().QueryServiceConfigW(hService, lpServiceConfig, cbBufSize,
                                                    pcbBytesNeeded);
}
inline BOOL LogonUserA(LPCSTR lpszUsername, LPCSTR lpszDomain, LPCSTR lpszPassword,
                       DWORD dwLogonType, DWORD dwLogonProvider, PHANDLE phToken) {
    return unsupported_family().LogonUserA(lpszUsername, lpszDomain, lpszPassword, dwLogonType,
                                           dwLogonProvider, phToken);
}
inline BOOL LogonUserW(LPCWSTR lpszUsername, LPCWSTR lpszDomain, LPCWSTR lpszPassword,
                       DWORD dwLogonType, DWORD dwLogonProvider, PHANDLE phToken) {
    return unsupported_family().LogonUserW(lpszUsername, lpszDomain, lpszPassword, dwLogonType,
                                           dwLogonProvider, phToken);
}

}  // namespace mbkit::win
