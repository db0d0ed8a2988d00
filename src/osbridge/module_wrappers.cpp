// Modules and their resources: loading by path, handles by name, the
// module's own path and its string resources.
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::converted_or_null;
using osbridge::copy_or_null;
using osbridge::text_back;
using osbridge::WideBuffer;
using osbridge::WideStringHolder;

extern "C" MBKIT_API HMODULE u8LoadLibrary(LPCSTR path) {
    if (!frame::utf8_mode()) return win::LoadLibraryA(path);
    WideStringHolder wide_path;
    return win::LoadLibraryW(converted_or_null(wide_path, path));
}

extern "C" MBKIT_API HMODULE u8LoadLibraryEx(LPCSTR path, HANDLE file, DWORD flags) {
    if (!frame::utf8_mode()) return win::LoadLibraryExA(path, file, flags);
    WideStringHolder wide_path;
    return win::LoadLibraryExW(copy_or_null(wide_path, path), file, flags);
}

extern "C" MBKIT_API HMODULE u8GetModuleHandle(LPCSTR name) {
    if (!frame::utf8_mode()) return win::GetModuleHandleA(name);
    WideStringHolder wide_name;
    return win::GetModuleHandleW(copy_or_null(wide_name, name));
}

// The wide buffer has one unit more than the routine is told of.
extern "C" MBKIT_API DWORD u8GetModuleFileName(HMODULE module, LPSTR path, DWORD size) {
    if (!frame::utf8_mode()) return win::GetModuleFileNameA(module, path, size);
    WideBuffer wide(size);
    if (wide.failed()) return osbridge::out_of_memory<DWORD>(0);
    const DWORD units = win::GetModuleFileNameW(module, wide.get(), size);
    return text_back(wide.get(), path, osbridge::bound_of(size), units != 0) ? units : 0;
}

extern "C" MBKIT_API int u8LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int count) {
    if (!frame::utf8_mode()) return win::LoadStringA(instance, id, buffer, count);
    const bool wanted = buffer != nullptr && count > 0;
    WideBuffer wide(wanted ? static_cast<std::size_t>(count) : 0, wanted);
    if (wide.failed()) return osbridge::out_of_memory(0);
    const int units = win::LoadStringW(instance, id, wide.get(), count);
    if (!wanted) return units;
    return text_back(wide.get(), buffer, count, units > 0) ? units : 0;
}
