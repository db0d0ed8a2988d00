// Seam family: modules and resources: loading libraries and resource-only
// modules, message formatting from modules and strings, string resources.
// Included through frame/winsvc.h.
#pragma once

#include <cstdarg>

#include "mbkit/wintypes.h"

namespace mbkit::win {

struct ModulesFamily {
    HMODULE (*LoadLibraryA)(LPCSTR lpLibFileName);
    HMODULE (*LoadLibraryW)(LPCWSTR lpLibFileName);
    HMODULE (*LoadLibraryExA)(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
    HMODULE (*LoadLibraryExW)(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
    HMODULE (*GetModuleHandleA)(LPCSTR lpModuleName);
    HMODULE (*GetModuleHandleW)(LPCWSTR lpModuleName);
    DWORD (*GetModuleFileNameA)(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
    DWORD (*GetModuleFileNameW)(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
    BOOL (*FreeLibrary)(HMODULE hLibModule);
    DWORD(*FormatMessageA)
    (DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
     DWORD nSize, va_list *Arguments);
    DWORD(*FormatMessageW)
    (DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
     DWORD nSize, va_list *Arguments);
    int (*LoadStringA)(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
    int (*LoadStringW)(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
};

inline ModulesFamily &modules_family();

inline HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
    return modules_family().LoadLibraryA(lpLibFileName);
}
inline HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
    return modules_family().LoadLibraryW(lpLibFileName);
}
inline HMODULE LoadLibraryExA(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
    return modules_family().LoadLibraryExA(lpLibFileName, hFile, dwFlags);
}
inline HMODULE LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
    return modules_family().LoadLibraryExW(lpLibFileName, hFile, dwFlags);
}
inline HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    return modules_family().GetModuleHandleA(lpModuleName);
}
inline HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
    return modules_family().GetModuleHandleW(lpModuleName);
}
inline DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    return modules_family().GetModuleFileNameA(hModule, lpFilename, nSize);
}
inline DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    return modules_family().GetModuleFileNameW(hModule, lpFilename, nSize);
}
inline BOOL FreeLibrary(HMODULE hLibModule) {
    return modules_family().FreeLibrary(hLibModule);
}
inline DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                            LPSTR lpBuffer, DWORD nSize, va_list *Arguments) {
    return modules_family().FormatMessageA(dwFlags, lpSource, dwMessageId, dwLanguageId, lpBuffer,
                                           nSize, Arguments);
}
inline DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                            LPWSTR lpBuffer, DWORD nSize, va_list *Arguments) {
    return modules_family().FormatMessageW(dwFlags, lpSource, dwMessageId, dwLanguageId, lpBuffer,
                                           nSize, Arguments);
}
inline int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    return modules_family().LoadStringA(hInstance, uID, lpBuffer, cchBufferMax);
}
inline int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    return modules_family().LoadStringW(hInstance, uID, lpBuffer, cchBufferMax);
}

}  // namespace mbkit::win
