// Values of the registry store: type and bytes exactly as written, looked up
// by case-folded name (null or empty: the key's default value).
#pragma once

#include <string>
#include <string_view>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix::reg {

struct ValueEntry {
    std::u16string name;
    DWORD type = REG_NONE;
    std::string data;
};

LSTATUS get_value(HKEY hkey, const WCHAR *name, ValueEntry &value);
LSTATUS set_value(HKEY hkey, const WCHAR *name, DWORD type, std::string_view data);
LSTATUS delete_value(HKEY hkey, const WCHAR *name);
// Values in the order they were first written; ERROR_NO_MORE_ITEMS past the
// last.
LSTATUS enum_value(HKEY hkey, DWORD index, ValueEntry &value);

// The registry's string types, whose data the narrow forms convert.
inline bool is_text_type(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

}  // namespace mbkit::win::posix::reg
