// The registry's wide (W) forms on POSIX: names and strings are UTF-16, data
// passes as the caller's bytes.
#include "frame/posix/registry_forms.h"
#include "frame/posix/table_registry.h"

namespace mbkit::win::posix {

using reg::registry_call;

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subkey, DWORD, REGSAM wanted, PHKEY result) {
    return registry_call([&] { return reg::open_key(key, subkey, wanted, result); });
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subkey, DWORD, LPWSTR key_class, DWORD, REGSAM wanted,
                        LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
    return registry_call(
        [&] { return reg::create_key(key, subkey, key_class, wanted, result, disposition); });
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD size) {
    return registry_call(
        [&] { return reg::query_value_as<WCHAR>(key, name, reserved, type, data, size); });
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE *data, DWORD size) {
    return registry_call([&] {
        if (data == nullptr && size != 0) return LSTATUS{ERROR_INVALID_PARAMETER};
        std::string_view bytes(reinterpret_cast<const char *>(data), data ? size : 0);
        return reg::set_value(key, name, type, bytes);
    });
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR key_class, LPDWORD class_units, LPDWORD reserved,
                         LPDWORD subkeys, LPDWORD max_subkey, LPDWORD max_class, LPDWORD values,
                         LPDWORD max_value_name, LPDWORD max_value, LPDWORD security,
                         PFILETIME written) {
    return registry_call([&] {
        return reg::query_info_as<WCHAR>(key, key_class, class_units, reserved, subkeys, max_subkey,
                                         max_class, values, max_value_name, max_value, security,
                                         written);
    });
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_units, LPDWORD reserved,
                      LPWSTR key_class, LPDWORD class_units, PFILETIME written) {
    return registry_call([&] {
        return reg::enum_key_as<WCHAR>(key, index, name, name_units, reserved, key_class,
                                       class_units, written);
    });
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_units, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD size) {
    return registry_call([&] {
        return reg::enum_value_as<WCHAR>(key, index, name, name_units, reserved, type, data, size);
    });
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subkey) {
    return registry_call([&] { return reg::delete_key(key, subkey); });
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) {
    return registry_call([&] { return reg::delete_value(key, name); });
}

}  // namespace mbkit::win::posix
