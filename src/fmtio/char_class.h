// ICU's character properties as the scan engine asks them, with the answers
// for ASCII from a constant table (checked against ICU by a test), so the
// common case costs no library call.
#pragma once

#include <unicode/uchar.h>

#include <array>
#include <cstdint>

namespace mbkit::fmtio {

// u_isspace below 0x80: TAB to CR, the four information separators
// U+001C..U+001F, and SPACE.
inline constexpr std::array<bool, 128> kAsciiSpace = [] {
    std::array<bool, 128> t{};
    for (int c = 0x09; c <= 0x0D; ++c)
        t[c] = true;
    for (int c = 0x1C; c <= 0x20; ++c)
        t[c] = true;
    return t;
}();

inline bool is_space(UChar32 c) {
    return c >= 0 && c < 0x80 ? kAsciiSpace[c] : u_isspace(c) != 0;
}
// u_isdigit: below 0x80 only '0' to '9'.
inline bool is_digit(UChar32 c) {
    return c >= 0 && c < 0x80 ? c >= '0' && c <= '9' : u_isdigit(c) != 0;
}
// u_charDigitValue: below 0x80, 0 to 9 for '0' to '9' and -1 otherwise.
inline int32_t decimal_digit_value(UChar32 c) {
    if (c >= 0 && c < 0x80) return c >= '0' && c <= '9' ? c - '0' : -1;
    return u_charDigitValue(c);
}

}  // namespace mbkit::fmtio
