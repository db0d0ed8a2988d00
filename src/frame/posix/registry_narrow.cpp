// The registry's narrow (A) forms on POSIX: names, classes and the data of
// REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ values are in the ANSI code page
// and converted to and from the UTF-16 the store keeps, so text written
// through one form reads back through the other; other types pass as bytes.
#include "frame/posix/registry_forms.h"
#include "frame/posix/table_registry.h"

namespace mbkit::win::posix {

using reg::registry_call;

namespace {

constexpr LSTATUS kNoTranslation = ERROR_NO_UNICODE_TRANSLATION;

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subkey, DWORD options, REGSAM wanted, PHKEY result) {
    return registry_call([&] {
        auto wide = reg::widen_name(subkey);
        if (!wide) return kNoTranslation;
        return RegOpenKeyExW(key, wide->get(), options, wanted, result);
    });
}

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subkey, DWORD reserved, LPSTR key_class, DWORD options,
                        REGSAM wanted, LPSECURITY_ATTRIBUTES security, PHKEY result,
                        LPDWORD disposition) {
    return registry_call([&] {
        auto wide = reg::widen_name(subkey);
        auto wide_class = reg::widen_name(key_class);
        if (!wide || !wide_class) return kNoTranslation;
        return RegCreateKeyExW(key, wide->get(), reserved, const_cast<LPWSTR>(wide_class->get()),
                               options, wanted, security, result, disposition);
    });
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD size) {
    return registry_call([&] {
        auto wide = reg::widen_name(name);
        if (!wide) return kNoTranslation;
        return reg::query_value_as<char>(key, wide->get(), reserved, type, data, size);
    });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE *data, DWORD size) {
    return registry_call([&] {
        if (data == nullptr && size != 0) return LSTATUS{ERROR_INVALID_PARAMETER};
        auto wide = reg::widen_name(name);
        if (!wide) return kNoTranslation;
        std::string_view bytes(reinterpret_cast<const char *>(data), data ? size : 0);
        if (!reg::is_text_type(type)) return reg::set_value(key, wide->get(), type, bytes);
        auto text = reg::widen_bytes(bytes);
        if (!text) return kNoTranslation;
        return reg::set_value(key, wide->get(), type, reg::to_le_bytes(*text));
    });
}

LSTATUS RegQueryInfoKeyA(HKEY key, LPSTR key_class, LPDWORD class_bytes, LPDWORD reserved,
                         LPDWORD subkeys, LPDWORD max_subkey, LPDWORD max_class, LPDWORD values,
                         LPDWORD max_value_name, LPDWORD max_value, LPDWORD security,
                         PFILETIME written) {
    return registry_call([&] {
        return reg::query_info_as<char>(key, key_class, class_bytes, reserved, subkeys, max_subkey,
                                        max_class, values, max_value_name, max_value, security,
                                        written);
    });
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_bytes, LPDWORD reserved,
                      LPSTR key_class, LPDWORD class_bytes, PFILETIME written) {
    return registry_call([&] {
        return reg::enum_key_as<char>(key, index, name, name_bytes, reserved, key_class,
                                      class_bytes, written);
    });
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_bytes, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD size) {
    return registry_call([&] {
        return reg::enum_value_as<char>(key, index, name, name_bytes, reserved, type, data, size);
    });
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subkey) {
    return registry_call([&] {
        auto wide = reg::widen_name(subkey);
        if (!wide) return kNoTranslation;
        return reg::delete_key(key, wide->get());
    });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name) {
    return registry_call([&] {
        auto wide = reg::widen_name(name);
        if (!wide) return kNoTranslation;
        return reg::delete_value(key, wide->get());
    });
}

}  // namespace mbkit::win::posix
