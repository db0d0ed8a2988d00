// Registry keys and values by name. Value data passes as bytes: in utf8
// mode a REG_SZ given as UTF-8 is stored as those bytes (the wide routine
// is not asked to reinterpret it).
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
    return win::RegCreateKeyExW(key, copy_or_null(wide_subkey, subkey), reserved,
                                copy_or_null(wide_class, key_class), options, access, attributes,
                                result, disposition);
}

extern "C" MBKIT_API LONG u8RegOpenKeyEx(HKEY key, LPCSTR subkey, DWORD options, REGSAM access,
                                         PHKEY result) {
    if (!frame::utf8_mode()) return win::RegOpenKeyExA(key, subkey, options, access, result);
    WideStringHolder wide_subkey;
    return win::RegOpenKeyExW(key, copy_or_null(wide_subkey, subkey), options, access, result);
}

extern "C" MBKIT_API LONG u8RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type,
                                          const BYTE *data, DWORD size) {
    if (!frame::utf8_mode()) return win::RegSetValueExA(key, name, reserved, type, data, size);
    WideStringHolder wide_name;
    return win::RegSetValueExW(key, copy_or_null(wide_name, name), reserved, type, data, size);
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
