// The registry's wide (W) forms on POSIX: names and strings are UTF-16, data
// passes as the caller's bytes.
#include "frame/posix/registry_buffers.h"
#include "frame/posix/registry_keys.h"
#include "frame/posix/registry_values.h"
#include "frame/posix/table_registry.h"

namespace mbkit::win::posix {

using reg::registry_call;

// Maps the wide registry calls onto the store functions in reg, each body running as a lambda
// inside registry_call. Opening, creating and deleting pass their arguments straight on. The calls
// that return data check their pointers, read a whole entry into a local record and only then copy
// it out, so a failed lookup leaves the caller's buffers unwritten by these bodies. Parameters
// without a name have no effect.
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
    return registry_call([&] {
        // Data without size is refused because the buffer's capacity would be unknown. Null data
        // with a size goes through to give_data.
        if (reserved != nullptr || (data != nullptr && size == nullptr))
            return LSTATUS{ERROR_INVALID_PARAMETER};
        reg::ValueEntry value;
        if (LSTATUS rc = reg::get_value(key, name, value); rc != ERROR_SUCCESS) return rc;
        // Written before give_data, so the caller has the type even when give_data returns an
        // error for the buffer.
        reg::put(type, value.type);
        return reg::give_data(value.data, data, size);
    });
}

// The type is not checked against the data, and a string gets no terminator added: the bytes go to
// the store as counted by size.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE *data, DWORD size) {
    return registry_call([&] {
        if (data == nullptr && size != 0) return LSTATUS{ERROR_INVALID_PARAMETER};
        // Null data gets this far only with size 0 and becomes an empty view, so an empty value
        // can be written.
        std::string_view bytes(reinterpret_cast<const char *>(data), data ? size : 0);
        return reg::set_value(key, name, type, bytes);
    });
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR key_class, LPDWORD class_units, LPDWORD reserved,
                         LPDWORD subkeys, LPDWORD max_subkey, LPDWORD max_class, LPDWORD values,
                         LPDWORD max_value_name, LPDWORD max_value, LPDWORD security,
                         PFILETIME written) {
    return registry_call([&] {
        if (reserved != nullptr) return LSTATUS{ERROR_INVALID_PARAMETER};
        reg::KeyInfo info;
        if (LSTATUS rc = reg::query_key_info(key, info); rc != ERROR_SUCCESS) return rc;
        reg::put(subkeys, info.subkeys);
        reg::put(max_subkey, info.max_subkey_name);
        reg::put(max_class, info.max_subkey_class);
        reg::put(values, info.values);
        reg::put(max_value_name, info.max_value_name);
        reg::put(max_value, info.max_value_data);
        // No security descriptor is measured; the reported size is 0 for every key.
        reg::put(security, 0);
        reg::put_filetime(info.written, written);
        // Comes last because its status is the result of the call: if the class cannot be
        // delivered, the counts and the time have already been written.
        return reg::give_class<WCHAR>(info.key_class, key_class, class_units);
    });
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_units, LPDWORD reserved,
                      LPWSTR key_class, LPDWORD class_units, PFILETIME written) {
    return registry_call([&] {
        // The name buffer and its length are both required here; the class is optional, but a
        // class buffer needs its length.
        if (reserved != nullptr || name == nullptr || name_units == nullptr ||
            (key_class != nullptr && class_units == nullptr))
            return LSTATUS{ERROR_INVALID_PARAMETER};
        reg::SubkeyEntry entry;
        if (LSTATUS rc = reg::enum_subkey(key, index, entry); rc != ERROR_SUCCESS) return rc;
        if (LSTATUS rc = reg::give_name<WCHAR>(entry.name, name, name_units); rc != ERROR_SUCCESS)
            return rc;
        // Without a class buffer, class_units is left as the caller set it, even when it is not
        // null.
        if (key_class != nullptr) {
            LSTATUS rc = reg::give_name<WCHAR>(entry.key_class, key_class, class_units);
            if (rc != ERROR_SUCCESS) return rc;
        }
        // Reached only after the name and any class were delivered, so a failure in either leaves
        // the time unwritten.
        reg::put_filetime(entry.written, written);
        return LSTATUS{ERROR_SUCCESS};
    });
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_units, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD size) {
    return registry_call([&] {
        if (reserved != nullptr || name == nullptr || name_units == nullptr ||
            (data != nullptr && size == nullptr))
            return LSTATUS{ERROR_INVALID_PARAMETER};
        reg::ValueEntry value;
        if (LSTATUS rc = reg::enum_value(key, index, value); rc != ERROR_SUCCESS) return rc;
        // The name goes first: if it fails, type and data stay unwritten. If give_data fails
        // later, name and type have already been delivered.
        if (LSTATUS rc = reg::give_name<WCHAR>(value.name, name, name_units); rc != ERROR_SUCCESS)
            return rc;
        reg::put(type, value.type);
        return reg::give_data(value.data, data, size);
    });
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subkey) {
    return registry_call([&] { return reg::delete_key(key, subkey); });
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) {
    return registry_call([&] { return reg::delete_value(key, name); });
}

}  // namespace mbkit::win::posix
