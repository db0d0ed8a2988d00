// Files and folders by path: open, move, attributes, status, current folder.
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::converted_or_null;
using osbridge::copy_or_null;
using osbridge::WideStringHolder;

extern "C" MBKIT_API HANDLE u8CreateFile(LPCSTR path, DWORD access, DWORD share,
                                         LPSECURITY_ATTRIBUTES attributes, DWORD disposition,
                                         DWORD flags, HANDLE template_file) {
    if (!frame::utf8_mode())
        return win::CreateFileA(path, access, share, attributes, disposition, flags, template_file);
    WideStringHolder wide_path;
    return win::CreateFileW(converted_or_null(wide_path, path), access, share, attributes,
                            disposition, flags, template_file);
}

extern "C" MBKIT_API BOOL u8MoveFileEx(LPCSTR existing, LPCSTR target, DWORD flags) {
    if (!frame::utf8_mode()) return win::MoveFileExA(existing, target, flags);
    WideStringHolder wide_existing, wide_target;
    return win::MoveFileExW(copy_or_null(wide_existing, existing),
                            copy_or_null(wide_target, target), flags);
}

extern "C" MBKIT_API DWORD u8GetFileAttributes(LPCSTR path) {
    if (!frame::utf8_mode()) return win::GetFileAttributesA(path);
    WideStringHolder wide_path;
    return win::GetFileAttributesW(copy_or_null(wide_path, path));
}

extern "C" MBKIT_API int u8_stat64i32(const char *path, struct _stat64i32 *buffer) {
    if (!frame::utf8_mode()) return win::_stat64i32(path, buffer);
    WideStringHolder wide_path;
    return win::_wstat64i32(converted_or_null(wide_path, path), buffer);
}

extern "C" MBKIT_API int u8_chdir(const char *dirname) {
    if (!frame::utf8_mode()) return win::_chdir(dirname);
    WideStringHolder wide_path;
    return win::_wchdir(converted_or_null(wide_path, dirname));
}
