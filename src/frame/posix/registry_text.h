// Text of the registry's narrow (A) forms: names, classes and string data in
// the ANSI code page, converted to and from the UTF-16 the store keeps.
// ASCII is the same in every ANSI code page and converts directly; anything
// else goes through the seam's code-page converters (narrow_text.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix::reg {

// A NUL-terminated narrow name; null stays null (has_value() true, flag
// `present` false). Nothing when the text does not convert.
struct WideArg {
    std::u16string text;
    bool present = false;
    const WCHAR *get() const { return present ? text.c_str() : nullptr; }
};
std::optional<WideArg> widen_name(const char *name);

// Exactly n bytes of ANSI text (NULs included) to UTF-16 and back.
std::optional<std::u16string> widen_bytes(std::string_view bytes);
std::optional<std::string> narrow_units(std::u16string_view text);

}  // namespace mbkit::win::posix::reg
