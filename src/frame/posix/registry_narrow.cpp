// The registry's narrow (A) forms on POSIX: names, classes and the data of
// REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ values are in the ANSI code page
// and converted to and from the UTF-16 the store keeps, so text written
// through one form reads back through the other; other types pass as bytes.
#include "frame/posix/registry_buffers.h"
#include "frame/posix/registry_keys.h"
#include "frame/posix/registry_text.h"
#include "frame/posix/registry_values.h"
#include "frame/posix/table_registry.h"

namespace mbkit::win::posix {

using reg::registry_call;

namespace {

// The explicit LSTATUS type matters: the returns of a lambda must agree on one type for its return
// type to be deduced.
constexpr LSTATUS kNoTranslation = ERROR_NO_UNICODE_TRANSLATION;

// The stored data as the narrow form shows it.
std::optional<std::string> narrow_data(const reg::ValueEntry &value) {
    // Other types go out byte for byte. The text abc with its NUL is stored as eight bytes and
    // comes out as four in a single-byte code page.
    if (!reg::is_text_type(value.type)) return value.data;
    return reg::narrow_units(reg::from_le_bytes(value.data));
}

LSTATUS give_narrow_name(const std::u16string &name, LPSTR buffer, LPDWORD count) {
    // Converting first means a name the code page cannot take leaves both buffer and count
    // untouched.
    auto narrow = reg::narrow_units(name);
    if (!narrow) return kNoTranslation;
    return reg::give_name<char>(*narrow, buffer, count);
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subkey, DWORD options, REGSAM wanted, PHKEY result) {
    return registry_call([&] {
        // wide owns the text that get() points to, so it must live until the call below returns. A
        // null subkey goes on as null, not as an empty name.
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
        // Both texts are converted before the create call, so one that does not convert leaves no
        // new key behind.
        if (!wide || !wide_class) return kNoTranslation;
        // The wide form takes the class through a non-const pointer, hence the cast.
        return RegCreateKeyExW(key, wide->get(), reserved, const_cast<LPWSTR>(wide_class->get()),
                               options, wanted, security, result, disposition);
    });
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD size) {
    return registry_call([&] {
        // A buffer without a size is refused because its length would be unknown; a size without a
        // buffer is let through.
        if (reserved != nullptr || (data != nullptr && size == nullptr))
            return LSTATUS{ERROR_INVALID_PARAMETER};
        auto wide = reg::widen_name(name);
        if (!wide) return kNoTranslation;
        reg::ValueEntry value;
        if (LSTATUS rc = reg::get_value(key, wide->get(), value); rc != ERROR_SUCCESS) return rc;
        // The type is handed out before the conversion, so a caller learns it even when
        // ERROR_NO_UNICODE_TRANSLATION follows.
        reg::put(type, value.type);
        auto bytes = narrow_data(value);
        if (!bytes) return kNoTranslation;
        // The size given and reported here concerns the converted bytes, which for text differ in
        // number from the stored ones.
        return reg::give_data(*bytes, data, size);
    });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE *data, DWORD size) {
    return registry_call([&] {
        // Null data with size 0 is accepted and goes on as empty data.
        if (data == nullptr && size != 0) return LSTATUS{ERROR_INVALID_PARAMETER};
        auto wide = reg::widen_name(name);
        if (!wide) return kNoTranslation;
        std::string_view bytes(reinterpret_cast<const char *>(data), data ? size : 0);
        if (!reg::is_text_type(type)) return reg::set_value(key, wide->get(), type, bytes);
        auto text = reg::widen_bytes(bytes);
        if (!text) return kNoTranslation;
        // Each UTF-16 unit becomes two bytes: a REG_SZ of ab and its NUL arrives as 3 bytes and is
        // passed on as 6. No NUL is added here when the caller left it out.
        return reg::set_value(key, wide->get(), type, reg::to_le_bytes(*text));
    });
}

LSTATUS RegQueryInfoKeyA(HKEY key, LPSTR key_class, LPDWORD class_bytes, LPDWORD reserved,
                         LPDWORD subkeys, LPDWORD max_subkey, LPDWORD max_class, LPDWORD values,
                         LPDWORD max_value_name, LPDWORD max_value, LPDWORD security,
                         PFILETIME written) {
    return registry_call([&] {
        if (reserved != nullptr) return LSTATUS{ERROR_INVALID_PARAMETER};
        reg::KeyInfo info;
        if (LSTATUS rc = reg::query_key_info(key, info); rc != ERROR_SUCCESS) return rc;
        // The class is converted before the first output is written, so a failure here leaves the
        // caller's variables as they were.
        auto narrow_class = reg::narrow_units(info.key_class);
        if (!narrow_class) return kNoTranslation;
        // The lengths stay in UTF-16 units and stored bytes, as Windows
        // reports them to both forms.
        reg::put(subkeys, info.subkeys);
        reg::put(max_subkey, info.max_subkey_name);
        reg::put(max_class, info.max_subkey_class);
        reg::put(values, info.values);
        reg::put(max_value_name, info.max_value_name);
        reg::put(max_value, info.max_value_data);
        reg::put(security, 0);
        reg::put_filetime(info.written, written);
        // The class comes last and its status becomes the result; the counts and the time have
        // been delivered by then.
        return reg::give_class<char>(*narrow_class, key_class, class_bytes);
    });
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_bytes, LPDWORD reserved,
                      LPSTR key_class, LPDWORD class_bytes, PFILETIME written) {
    return registry_call([&] {
        if (reserved != nullptr || name == nullptr || name_bytes == nullptr ||
            (key_class != nullptr && class_bytes == nullptr))
            return LSTATUS{ERROR_INVALID_PARAMETER};
        reg::SubkeyEntry entry;
        if (LSTATUS rc = reg::enum_subkey(key, index, entry); rc != ERROR_SUCCESS) return rc;
        if (LSTATUS rc = give_narrow_name(entry.name, name, name_bytes); rc != ERROR_SUCCESS)
            return rc;
        // class_bytes without key_class is ignored rather than filled with the length.
        if (key_class != nullptr) {
            LSTATUS rc = give_narrow_name(entry.key_class, key_class, class_bytes);
            // A class that fails leaves the name already written and the time not, so the outputs
            // belong together on success alone.
            if (rc != ERROR_SUCCESS) return rc;
        }
        reg::put_filetime(entry.written, written);
        return LSTATUS{ERROR_SUCCESS};
    });
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_bytes, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD size) {
    return registry_call([&] {
        if (reserved != nullptr || name == nullptr || name_bytes == nullptr ||
            (data != nullptr && size == nullptr))
            return LSTATUS{ERROR_INVALID_PARAMETER};
        reg::ValueEntry value;
        if (LSTATUS rc = reg::enum_value(key, index, value); rc != ERROR_SUCCESS) return rc;
        // Name, type and data are delivered in this order, so a failure in the data leaves name
        // and type already written.
        if (LSTATUS rc = give_narrow_name(value.name, name, name_bytes); rc != ERROR_SUCCESS)
            return rc;
        reg::put(type, value.type);
        auto bytes = narrow_data(value);
        if (!bytes) return kNoTranslation;
        return reg::give_data(*bytes, data, size);
    });
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subkey) {
    return registry_call([&] {
        auto wide = reg::widen_name(subkey);
        if (!wide) return kNoTranslation;
        // Null stays null here, so delete_key can tell a missing name from an empty one.
        return reg::delete_key(key, wide->get());
    });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name) {
    return registry_call([&] {
        auto wide = reg::widen_name(name);
        // Stopping here keeps a name that did not convert from selecting some other value for
        // deletion.
        if (!wide) return kNoTranslation;
        return reg::delete_value(key, wide->get());
    });
}

}  // namespace mbkit::win::posix
