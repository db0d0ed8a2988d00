// Names in the registry store: key and value names compare without regard to
// case (each code point simply case-folded), are kept as given for reading
// back, and key paths split on backslashes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix::reg {

inline constexpr std::size_t kMaxKeyNameUnits = 255;
inline constexpr std::size_t kMaxValueNameUnits = 16383;

// A name as the store keeps it: the text as given (UTF-16LE bytes) and the
// lookup form (case-folded, UTF-16BE bytes, so byte order is code-unit order).
struct Name {
    std::string stored;
    std::string folded;
};

Name make_name(std::u16string_view text);

// Splits a key path into its names. Null or empty gives no names; one
// trailing backslash is allowed; an empty name elsewhere is
// ERROR_BAD_PATHNAME, a name over 255 units ERROR_INVALID_PARAMETER.
LSTATUS split_key_path(const WCHAR *path, std::vector<Name> &names);

// A value name: null or empty names the key's default value; over 16383
// units is ERROR_INVALID_PARAMETER.
LSTATUS make_value_name(const WCHAR *text, Name &name);

// UTF-16 text <-> UTF-16LE bytes (the stored form of names and strings).
std::string to_le_bytes(std::u16string_view text);
std::u16string from_le_bytes(std::string_view bytes);  // an odd last byte is dropped

}  // namespace mbkit::win::posix::reg
