// POSIX table of the process-and-system family (process_spawn.cpp,
// process_wait.cpp, system_identity.cpp, debug_output.cpp, message_box.cpp).
#pragma once

#include "frame/winsvc.h"

namespace mbkit::win::posix {

BOOL CreateProcessA(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES process_attr,
                    LPSECURITY_ATTRIBUTES thread_attr, BOOL inherit, DWORD flags,
                    LPVOID environment, LPCSTR folder, LPSTARTUPINFOA startup,
                    LPPROCESS_INFORMATION info);
BOOL CreateProcessW(LPCWSTR application, LPWSTR command_line, LPSECURITY_ATTRIBUTES process_attr,
                    LPSECURITY_ATTRIBUTES thread_attr, BOOL inherit, DWORD flags,
                    LPVOID environment, LPCWSTR folder, LPSTARTUPINFOW startup,
                    LPPROCESS_INFORMATION info);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exit_code);
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);
BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size);
BOOL GetUserNameA(LPSTR buffer, LPDWORD size);
BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
BOOL GetVersionExA(LPOSVERSIONINFOA info);
BOOL GetVersionExW(LPOSVERSIONINFOW info);
void OutputDebugStringA(LPCSTR text);
void OutputDebugStringW(LPCWSTR text);
void syslog_line(int priority, const char *line);
int MessageBoxA(HWND window, LPCSTR text, LPCSTR caption, UINT type);
int MessageBoxW(HWND window, LPCWSTR text, LPCWSTR caption, UINT type);

inline constexpr ProcessFamily kProcess = {
    .CreateProcessA = CreateProcessA,
    .CreateProcessW = CreateProcessW,
    .WaitForSingleObject = WaitForSingleObject,
    .GetExitCodeProcess = GetExitCodeProcess,
    .GetComputerNameA = GetComputerNameA,
    .GetComputerNameW = GetComputerNameW,
    .GetUserNameA = GetUserNameA,
    .GetUserNameW = GetUserNameW,
    .GetVersionExA = GetVersionExA,
    .GetVersionExW = GetVersionExW,
    .OutputDebugStringA = OutputDebugStringA,
    .OutputDebugStringW = OutputDebugStringW,
    .syslog_line = syslog_line,
    .MessageBoxA = MessageBoxA,
    .MessageBoxW = MessageBoxW,
};

}  // namespace mbkit::win::posix
