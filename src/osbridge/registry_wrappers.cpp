// Registry keys and values by name. Value data passes as bytes: in utf8
// mode a REG_SZ given as UTF-8 is stored as those bytes (the wide routine
// is not asked to reinterpret it). A name whose conversion gets no memory
// fails the call with ERROR_OUTOFMEMORY: passed on empty, it would name the
// key itself or its default value instead.
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::WideBuffer;
using osbridge::WideStringHolder;

extern "C" MBKIT_API LONG u8RegCreateKeyEx(HKEY key, LPCSTR subkey, DWORD reserved, LPSTR key_class,
                                           DWORD options, REGSAM access,
                                           LPSECURITY_ATTRIBUTES attributes, PHKEY result,
                                           LPDWORD disposition) {
    if (!frame::utf8_mode())
        return win::RegCreateKeyExA(key, subkey, reserved, key_class, options, access, attributes,
                                    result, disposition);
    WideStringHolder wide_subkey, wide_class;
    const WCHAR *wide_subkey_text = copy_or_null(wide_subkey, subkey);
    WCHAR *wide_class_text = copy_or_null(wide_class, key_class);
    if (wide_subkey.failed() || wide_class.failed()) return ERROR_OUTOFMEMORY;
    return win::RegCreateKeyExW(key, wide_subkey_text, reserved, wide_class_text, options, access,
                                attributes, result, disposition);
}

extern "C" MBKIT_API LONG u8RegOpenKeyEx(HKEY key, LPCSTR subkey, DWORD options, REGSAM access,
                                         PHKEY result) {
    if (!frame::utf8_mode()) return win::RegOpenKeyExA(key, subkey, options, access, result);
    WideStringHolder wide_subkey;
    const WCHAR *wide_subkey_text = copy_or_null(wide_subkey, subkey);
    if (wide_subkey.failed()) return ERROR_OUTOFMEMORY;
    return win::RegOpenKeyExW(key, wide_subkey_text, options, access, result);
}

extern "C" MBKIT_API LONG u8RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type,
                                          const BYTE *data, DWORD size) {
    if (!frame::utf8_mode()) return win::RegSetValueExA(key, name, reserved, type, data, size);
    WideStringHolder wide_name;
    const WCHAR *wide_name_text = copy_or_null(wide_name, name);
    if (wide_name.failed()) return ERROR_OUTOFMEMORY;
    return win::RegSetValueExW(key, wide_name_text, reserved, type, data, size);
}

// The class name comes back; a class that does not fit the caller's size
// gives ERROR_MORE_DATA. The lengths are the wide routine's.
extern "C" MBKIT_API LONG u8RegQueryInfoKey(HKEY key, LPSTR key_class, LPDWORD class_size,
                                            LPDWORD reserved, LPDWORD subkeys, LPDWORD max_subkey,
                                            LPDWORD max_class, LPDWORD values,
                                            LPDWORD max_value_name, LPDWORD max_value,
                                            LPDWORD security, PFILETIME written) {
    if (!frame::utf8_mode())
        return win::RegQueryInfoKeyA(key, key_class, class_size, reserved, subkeys, max_subkey,
                                     max_class, values, max_value_name, max_value, security,
                                     written);
    const bool wanted = key_class != nullptr && class_size != nullptr;
    const DWORD caller_size = class_size != nullptr ? *class_size : 0;
    WideBuffer wide(caller_size, wanted);
    if (wide.failed()) return ERROR_OUTOFMEMORY;
    const LONG status =
        win::RegQueryInfoKeyW(key, wide.get(), class_size, reserved, subkeys, max_subkey, max_class,
                              values, max_value_name, max_value, security, written);
    if (!wanted) return status;
    const DWORD error = win::GetLastError();
    const bool fits =
        caller_size == 0 ||
        osbridge::utf16ToUtf8(wide.get(), key_class, osbridge::bound_of(caller_size)) != 0;
    win::SetLastError(error);
    return status == ERROR_SUCCESS && !fits ? ERROR_MORE_DATA : status;
}
