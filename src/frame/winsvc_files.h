// Seam family: files and paths. Handles come from the POSIX layer's typed
// handle table; CloseHandle closes file and process handles. Included through
// frame/winsvc.h.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::win {

// Routes file, path and directory-search calls through a replaceable set of function pointers, so
// that library code keeps the Windows names while the active table decides what runs. A call to a
// wrapper fetches this family from the table through files_family(), then jumps through the entry
// of the same name with its arguments and result unchanged. The narrow (A) and wide (W) entries
// are independent: a fake put in CreateFileA is not seen by callers of CreateFileW. Wrappers call
// their entry without a null check, so a table must have it filled before use.
struct FilesFamily {
    HANDLE(*CreateFileA)
    (LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
     LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
     DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
    HANDLE(*CreateFileW)
    (LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
     LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
     DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
    BOOL (*CloseHandle)(HANDLE hObject);
    DWORD (*GetTempPathA)(DWORD nBufferLength, LPSTR lpBuffer);
    DWORD (*GetTempPathW)(DWORD nBufferLength, LPWSTR lpBuffer);
    // The output parameter carries no size, so under the Windows contract the caller provides room
    // for MAX_PATH characters.
    UINT(*GetTempFileNameA)
    (LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);
    UINT(*GetTempFileNameW)
    (LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName);
    BOOL (*MoveFileExA)(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
    BOOL (*MoveFileExW)(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
    // A search handle is closed with FindClose, not CloseHandle. The first match is already in
    // lpFindFileData when this returns, so a loop handles it before asking FindNextFileA for
    // another.
    HANDLE (*FindFirstFileA)(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
    HANDLE (*FindFirstFileW)(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
    BOOL (*FindNextFileA)(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData);
    BOOL (*FindNextFileW)(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
    BOOL (*FindClose)(HANDLE hFindFile);
    DWORD (*GetFileAttributesA)(LPCSTR lpFileName);
    DWORD (*GetFileAttributesW)(LPCWSTR lpFileName);
};

// Declared ahead because the definition in winsvc.h needs the complete Services type, which itself
// derives from this struct. The wrappers need only the reference type.
inline FilesFamily &files_family();

// Inside the body, the name after files_family() is the pointer member, not this function, so the
// call does not recurse. The table is looked up again on every call, so a replaced entry takes
// effect at the next one.
inline HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
    return files_family().CreateFileA(lpFileName, dwDesiredAccess, dwShareMode,
                                      lpSecurityAttributes, dwCreationDisposition,
                                      dwFlagsAndAttributes, hTemplateFile);
}
inline HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
    return files_family().CreateFileW(lpFileName, dwDesiredAccess, dwShareMode,
                                      lpSecurityAttributes, dwCreationDisposition,
                                      dwFlagsAndAttributes, hTemplateFile);
}
inline BOOL CloseHandle(HANDLE hObject) {
    return files_family().CloseHandle(hObject);
}
inline DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) {
    return files_family().GetTempPathA(nBufferLength, lpBuffer);
}
// The length counts WCHAR units, not bytes: for an array of 260 WCHAR pass 260, not its sizeof.
inline DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
    return files_family().GetTempPathW(nBufferLength, lpBuffer);
}
inline UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique,
                             LPSTR lpTempFileName) {
    return files_family().GetTempFileNameA(lpPathName, lpPrefixString, uUnique, lpTempFileName);
}
inline UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                             LPWSTR lpTempFileName) {
    return files_family().GetTempFileNameW(lpPathName, lpPrefixString, uUnique, lpTempFileName);
}
inline BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
    return files_family().MoveFileExA(lpExistingFileName, lpNewFileName, dwFlags);
}
inline BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
    return files_family().MoveFileExW(lpExistingFileName, lpNewFileName, dwFlags);
}
inline HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
    return files_family().FindFirstFileA(lpFileName, lpFindFileData);
}
inline HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
    return files_family().FindFirstFileW(lpFileName, lpFindFileData);
}
inline BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
    return files_family().FindNextFileA(hFindFile, lpFindFileData);
}
inline BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
    return files_family().FindNextFileW(hFindFile, lpFindFileData);
}
inline BOOL FindClose(HANDLE hFindFile) {
    return files_family().FindClose(hFindFile);
}
// Failure is INVALID_FILE_ATTRIBUTES, which has all bits set, so compare with it before testing
// single bits; otherwise a missing file looks like a directory.
inline DWORD GetFileAttributesA(LPCSTR lpFileName) {
    return files_family().GetFileAttributesA(lpFileName);
}
inline DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    return files_family().GetFileAttributesW(lpFileName);
}

}  // namespace mbkit::win
