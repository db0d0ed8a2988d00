// Seam family: processes and system information: starting and waiting for
// processes, computer and user names, the version record, debug output and
// message boxes. Included through frame/winsvc.h.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::win {

struct ProcessFamily {
    BOOL(*CreateProcessA)
    (LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
     LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
     LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFOA lpStartupInfo,
     LPPROCESS_INFORMATION lpProcessInformation);
    BOOL(*CreateProcessW)
    (LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
     LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
     LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
     LPPROCESS_INFORMATION lpProcessInformation);
    DWORD (*WaitForSingleObject)(HANDLE hHandle, DWORD dwMilliseconds);
    BOOL (*GetExitCodeProcess)(HANDLE hProcess, LPDWORD lpExitCode);
    BOOL (*GetComputerNameA)(LPSTR lpBuffer, LPDWORD nSize);
    BOOL (*GetComputerNameW)(LPWSTR lpBuffer, LPDWORD nSize);
    BOOL (*GetUserNameA)(LPSTR lpBuffer, LPDWORD pcbBuffer);
    BOOL (*GetUserNameW)(LPWSTR lpBuffer, LPDWORD pcbBuffer);
    BOOL (*GetVersionExA)(LPOSVERSIONINFOA lpVersionInformation);
    BOOL (*GetVersionExW)(LPOSVERSIONINFOW lpVersionInformation);
    void (*OutputDebugStringA)(LPCSTR lpOutputString);
    void (*OutputDebugStringW)(LPCWSTR lpOutputString);
    // POSIX only: one UTF-8 line to the system log (syslog's priority), the
    // destination of OutputDebugString.
    void (*syslog_line)(int priority, const char *line);

    // One line "caption: text" on standard error on POSIX; returns IDOK.
    int (*MessageBoxA)(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
    int (*MessageBoxW)(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
};

inline ProcessFamily &process_family();

inline BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine,
                           LPSECURITY_ATTRIBUTES lpProcessAttributes,
                           LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles,
                           DWORD dwCreationFlags, LPVOID lpEnvironment, LPCSTR lpCurrentDirectory,
                           LPSTARTUPINFOA lpStartupInfo,
                           LPPROCESS_INFORMATION lpProcessInformation) {
    return process_family().CreateProcessA(
        lpApplicationName, lpCommandLine, lpProcessAttributes, lpThreadAttributes, bInheritHandles,
        dwCreationFlags, lpEnvironment, lpCurrentDirectory, lpStartupInfo, lpProcessInformation);
}
inline BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine,
                           LPSECURITY_ATTRIBUTES lpProcessAttributes,
                           LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles,
                           DWORD dwCreationFlags, LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory,
                           LPSTARTUPINFOW lpStartupInfo,
                           LPPROCESS_INFORMATION lpProcessInformation) {
    return process_family().CreateProcessW(
        lpApplicationName, lpCommandLine, lpProcessAttributes, lpThreadAttributes, bInheritHandles,
        dwCreationFlags, lpEnvironment, lpCurrentDirectory, lpStartupInfo, lpProcessInformation);
}
inline DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    return process_family().WaitForSingleObject(hHandle, dwMilliseconds);
}
inline BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
    return process_family().GetExitCodeProcess(hProcess, lpExitCode);
}
inline BOOL GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize) {
    return process_family().GetComputerNameA(lpBuffer, nSize);
}
inline BOOL GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize) {
    return process_family().GetComputerNameW(lpBuffer, nSize);
}
inline BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer) {
    return process_family().GetUserNameA(lpBuffer, pcbBuffer);
}
inline BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer) {
    return process_family().GetUserNameW(lpBuffer, pcbBuffer);
}
inline BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation) {
    return process_family().GetVersionExA(lpVersionInformation);
}
inline BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
    return process_family().GetVersionExW(lpVersionInformation);
}
inline void OutputDebugStringA(LPCSTR lpOutputString) {
    process_family().OutputDebugStringA(lpOutputString);
}
inline void OutputDebugStringW(LPCWSTR lpOutputString) {
    process_family().OutputDebugStringW(lpOutputString);
}
inline void syslog_line(int priority, const char *line) {
    process_family().syslog_line(priority, line);
}
inline int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    return process_family().MessageBoxA(hWnd, lpText, lpCaption, uType);
}
inline int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    return process_family().MessageBoxW(hWnd, lpText, lpCaption, uType);
}

}  // namespace mbkit::win
