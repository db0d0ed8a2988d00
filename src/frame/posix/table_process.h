// POSIX table of the process-and-system family (message_box.cpp).
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

int MessageBoxA(HWND window, LPCSTR text, LPCSTR caption, UINT type);
int MessageBoxW(HWND window, LPCWSTR text, LPCWSTR caption, UINT type);
// WAIT_FAILED with ERROR_CALL_NOT_IMPLEMENTED (not_implemented.cpp).
DWORD WaitForSingleObjectNotImplemented(HANDLE handle, DWORD milliseconds);

inline constexpr ProcessFamily kProcess = {
    .CreateProcessA = unimplemented<decltype(ProcessFamily::CreateProcessA)>,
    .CreateProcessW = unimplemented<decltype(ProcessFamily::CreateProcessW)>,
    .WaitForSingleObject = WaitForSingleObjectNotImplemented,
    .GetExitCodeProcess = unimplemented<decltype(ProcessFamily::GetExitCodeProcess)>,
    .GetComputerNameA = unimplemented<decltype(ProcessFamily::GetComputerNameA)>,
    .GetComputerNameW = unimplemented<decltype(ProcessFamily::GetComputerNameW)>,
    .GetUserNameA = unimplemented<decltype(ProcessFamily::GetUserNameA)>,
    .GetUserNameW = unimplemented<decltype(ProcessFamily::GetUserNameW)>,
    .GetVersionExA = unimplemented<decltype(ProcessFamily::GetVersionExA)>,
    .GetVersionExW = unimplemented<decltype(ProcessFamily::GetVersionExW)>,
    .OutputDebugStringA = unimplemented<decltype(ProcessFamily::OutputDebugStringA)>,
    .OutputDebugStringW = unimplemented<decltype(ProcessFamily::OutputDebugStringW)>,
    .MessageBoxA = MessageBoxA,
    .MessageBoxW = MessageBoxW,
};

}  // namespace mbkit::win::posix
