// POSIX table of the files-and-paths family (files_handles.cpp).
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

BOOL CloseHandle(HANDLE handle);
BOOL FindClose(HANDLE find);

inline constexpr FilesFamily kFiles = {
    .CreateFileA = unimplemented<decltype(FilesFamily::CreateFileA), Failure::InvalidHandle>,
    .CreateFileW = unimplemented<decltype(FilesFamily::CreateFileW), Failure::InvalidHandle>,
    .CloseHandle = CloseHandle,
    .GetTempPathA = unimplemented<decltype(FilesFamily::GetTempPathA)>,
    .GetTempPathW = unimplemented<decltype(FilesFamily::GetTempPathW)>,
    .GetTempFileNameA = unimplemented<decltype(FilesFamily::GetTempFileNameA)>,
    .GetTempFileNameW = unimplemented<decltype(FilesFamily::GetTempFileNameW)>,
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
