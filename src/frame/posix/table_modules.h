// POSIX table of the modules-and-resources family: module loading
// (module_load.cpp), FormatMessage (format_message.cpp), LoadString
// (load_string.cpp); FreeLibrary closes through the handle table.
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

HMODULE LoadLibraryA(LPCSTR name);
HMODULE LoadLibraryW(LPCWSTR name);
HMODULE LoadLibraryExA(LPCSTR name, HANDLE file, DWORD flags);
HMODULE LoadLibraryExW(LPCWSTR name, HANDLE file, DWORD flags);
HMODULE GetModuleHandleA(LPCSTR name);
HMODULE GetModuleHandleW(LPCWSTR name);
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
BOOL FreeLibrary(HMODULE module);
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPSTR buffer,
                     DWORD size, va_list *arguments);
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPWSTR buffer,
                     DWORD size, va_list *arguments);
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

inline constexpr ModulesFamily kModules = {
    .LoadLibraryA = LoadLibraryA,
    .LoadLibraryW = LoadLibraryW,
    .LoadLibraryExA = LoadLibraryExA,
    .LoadLibraryExW = LoadLibraryExW,
    .GetModuleHandleA = GetModuleHandleA,
    .GetModuleHandleW = GetModuleHandleW,
    .GetModuleFileNameA = GetModuleFileNameA,
    .GetModuleFileNameW = GetModuleFileNameW,
    .FreeLibrary = FreeLibrary,
    .FormatMessageA = FormatMessageA,
    .FormatMessageW = FormatMessageW,
    .LoadStringA = LoadStringA,
    .LoadStringW = LoadStringW,
};

}  // namespace mbkit::win::posix
