// What the narrow (A) and wide (W) registry forms share: the caller's
// buffers filled from the store by Windows rules, with the form's text. The
// wide form hands out UTF-16 as stored; the narrow form converts names,
// classes and the data of the string types into the ANSI code page. Both
// report lengths of keys and values as the store holds them (UTF-16 units,
// stored bytes), as Windows does for both forms.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "frame/posix/registry_buffers.h"
#include "frame/posix/registry_keys.h"
#include "frame/posix/registry_text.h"
#include "frame/posix/registry_values.h"

namespace mbkit::win::posix::reg {

// A stored text in the form's units; nothing when it does not convert.
template <typename Unit>
std::optional<std::basic_string<Unit>> form_text(const std::u16string &text) {
    if constexpr (std::is_same_v<Unit, WCHAR>)
        return text;
    else
        return narrow_units(text);
}

// A value's data as the form shows it, into (data, size) by give_data's
// rules: the stored bytes themselves unless the narrow form converts a text.
template <typename Unit>
LSTATUS give_form_data(const ValueEntry &value, LPBYTE data, LPDWORD size) {
    if constexpr (!std::is_same_v<Unit, WCHAR>) {
        if (is_text_type(value.type)) {
            auto bytes = narrow_units(from_le_bytes(value.data));
            if (!bytes) return ERROR_NO_UNICODE_TRANSLATION;
            return give_data(*bytes, data, size);
        }
    }
    return give_data(value.data, data, size);
}

template <typename Unit>
LSTATUS give_form_name(const std::u16string &stored, Unit *buffer, LPDWORD count) {
    auto text = form_text<Unit>(stored);
    if (!text) return ERROR_NO_UNICODE_TRANSLATION;
    return give_name<Unit>(*text, buffer, count);
}

// RegQueryValueEx once the value name is UTF-16.
template <typename Unit>
LSTATUS query_value_as(HKEY key, const WCHAR *name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                       LPDWORD size) {
    if (reserved != nullptr || (data != nullptr && size == nullptr)) return ERROR_INVALID_PARAMETER;
    ValueEntry value;
    if (LSTATUS rc = get_value(key, name, value); rc != ERROR_SUCCESS) return rc;
    put(type, value.type);
    return give_form_data<Unit>(value, data, size);
}

template <typename Unit>
LSTATUS query_info_as(HKEY key, Unit *key_class, LPDWORD class_count, LPDWORD reserved,
                      LPDWORD subkeys, LPDWORD max_subkey, LPDWORD max_class, LPDWORD values,
                      LPDWORD max_value_name, LPDWORD max_value, LPDWORD security,
                      PFILETIME written) {
    if (reserved != nullptr) return ERROR_INVALID_PARAMETER;
    KeyInfo info;
    if (LSTATUS rc = query_key_info(key, info); rc != ERROR_SUCCESS) return rc;
    auto text = form_text<Unit>(info.key_class);
    if (!text) return ERROR_NO_UNICODE_TRANSLATION;
    put(subkeys, info.subkeys);
    put(max_subkey, info.max_subkey_name);
    put(max_class, info.max_subkey_class);
    put(values, info.values);
    put(max_value_name, info.max_value_name);
    put(max_value, info.max_value_data);
    put(security, 0);
    put_filetime(info.written, written);
    return give_class<Unit>(*text, key_class, class_count);
}

template <typename Unit>
LSTATUS enum_key_as(HKEY key, DWORD index, Unit *name, LPDWORD name_count, LPDWORD reserved,
                    Unit *key_class, LPDWORD class_count, PFILETIME written) {
    if (reserved != nullptr || name == nullptr || name_count == nullptr ||
        (key_class != nullptr && class_count == nullptr))
        return ERROR_INVALID_PARAMETER;
    SubkeyEntry entry;
    if (LSTATUS rc = enum_subkey(key, index, entry); rc != ERROR_SUCCESS) return rc;
    if (LSTATUS rc = give_form_name<Unit>(entry.name, name, name_count); rc != ERROR_SUCCESS)
        return rc;
    if (key_class != nullptr) {
        LSTATUS rc = give_form_name<Unit>(entry.key_class, key_class, class_count);
        if (rc != ERROR_SUCCESS) return rc;
    }
    put_filetime(entry.written, written);
    return ERROR_SUCCESS;
}

template <typename Unit>
LSTATUS enum_value_as(HKEY key, DWORD index, Unit *name, LPDWORD name_count, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD size) {
    if (reserved != nullptr || name == nullptr || name_count == nullptr ||
        (data != nullptr && size == nullptr))
        return ERROR_INVALID_PARAMETER;
    ValueEntry value;
    if (LSTATUS rc = enum_value(key, index, value); rc != ERROR_SUCCESS) return rc;
    if (LSTATUS rc = give_form_name<Unit>(value.name, name, name_count); rc != ERROR_SUCCESS)
        return rc;
    put(type, value.type);
    return give_form_data<Unit>(value, data, size);
}

}  // namespace mbkit::win::posix::reg
