// POSIX table of the files-and-paths family (create_file.cpp, temp_files.cpp,
// move_file.cpp, find_files.cpp, file_status.cpp, handle_close.cpp).
#pragma once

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
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA record);
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW record);
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA record);
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW record);
DWORD GetFileAttributesA(LPCSTR path);
DWORD GetFileAttributesW(LPCWSTR path);
BOOL FindClose(HANDLE find);

inline constexpr FilesFamily kFiles = {
    .CreateFileA = CreateFileA,
    .CreateFileW = CreateFileW,
    .CloseHandle = CloseHandle,
    .GetTempPathA = GetTempPathA,
    .GetTempPathW = GetTempPathW,
    .GetTempFileNameA = GetTempFileNameA,
    .GetTempFileNameW = GetTempFileNameW,
    .MoveFileExA = MoveFileExA,
    .MoveFileExW = MoveFileExW,
    .FindFirstFileA = FindFirstFileA,
    .FindFirstFileW = FindFirstFileW,
    .FindNextFileA = FindNextFileA,
    .FindNextFileW = FindNextFileW,
    .FindClose = FindClose,
    .GetFileAttributesA = GetFileAttributesA,
    .GetFileAttributesW = GetFileAttributesW,
};

}  // namespace mbkit::win::posix
