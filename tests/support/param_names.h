// Readable names and printers for the rows of value-parameterised tests, so
// that test names are stable between builds and selectable with ctest -R, and
// GoogleTest never prints a row as raw object bytes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>

namespace mbkit::test {

// bytes with everything outside printable ASCII (and the backslash and the
// double quote) written as C escapes, in double quotes; "null" for null.
inline std::string quoted(const char *bytes, std::size_t length) {
    if (bytes == nullptr) return "null";
    std::string out = "\"";
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return out + "\"";
}

inline std::string quoted(const char *text) {
    return text == nullptr ? "null" : quoted(text, std::char_traits<char>::length(text));
}

inline std::string quoted(const std::string &text) {
    return quoted(text.data(), text.size());
}

// A test name for row index of a table: the index, then the letters and
// digits of what tells the row apart (at most 24 of them), so names are
// unique, stable and made only of the characters GoogleTest allows.
inline std::string row_name(std::size_t index, const std::string &what) {
    std::string name(1, 'r');
    name += std::to_string(index);
    std::string tail;
    for (char c : what) {
        if (tail.size() == 24) break;
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum) tail += c;
    }
    if (!tail.empty()) name.append(1, '_').append(tail);
    return name;
}

}  // namespace mbkit::test
