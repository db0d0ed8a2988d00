// POSIX table of the files-and-paths family (create_file.cpp, temp_files.cpp,
// handle_close.cpp).
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags_and_attributes, HANDLE template_file);
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags_and_attributes, HANDLE template_file);
BOOL CloseHandle(HANDLE handle);
DWORD GetTempPathA(DWORD size, LPSTR buffer);
DWORD GetTempPathW(DWORD size, LPWSTR buffer);
UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name);
UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR name);
BOOL FindClose(HANDLE find);

inline constexpr FilesFamily kFiles = {
    .CreateFileA = CreateFileA,
    .CreateFileW = CreateFileW,
    .CloseHandle = CloseHandle,
    .GetTempPathA = GetTempPathA,
    .GetTempPathW = GetTempPathW,
    .GetTempFileNameA = GetTempFileNameA,
    .GetTempFileNameW = GetTempFileNameW,
    .MoveFileExA = unimplemented<decltype(FilesFamily::MoveFileExA)>,
    .MoveFileExW = unimplemented<decltype(FilesFamily::MoveFileExW)>,
    .FindFirstFileA = unimplemented<decltype(FilesFamily::FindFirstFileA), Failure::InvalidHandle>,
    .FindFirstFileW = unimplemented<decltype(FilesFamily::FindFirstFileW), Failure::InvalidHandle>,
    .FindNextFileA = unimplemented<decltype(FilesFamily::FindNextFileA)>,
    .FindNextFileW = unimplemented<decltype(FilesFamily::FindNextFileW)>,
    .FindClose = FindClose,
    .GetFileAttributesA =
        unimplemented<decltype(FilesFamily::GetFileAttributesA), Failure::InvalidAttributes>,
    .GetFileAttributesW =
        unimplemented<decltype(FilesFamily::GetFileAttributesW), Failure::InvalidAttributes>,
};

}  // namespace mbkit::win::posix
