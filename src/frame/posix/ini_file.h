// The profile's INI text: "[section]" lines, "key=value" lines, comment
// lines starting with ';'. Names and values are trimmed of blanks and a
// value's surrounding quotes (matching ' or ") are stripped. Bytes are UTF-8
// (a leading byte-order mark is skipped); any input parses, lines that fit
// no form are skipped.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mbkit::win::posix {

struct IniSection {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> entries;  // key, value
};

struct IniFile {
    std::vector<IniSection> sections;  // in file order

    // The first section of this name, compared without regard to case.
    const IniSection *section(std::u16string_view name) const;
};

IniFile parse_ini(std::string_view text);

// Case-insensitive comparison of profile names (full Unicode case folding).
bool same_name(std::u16string_view a, std::u16string_view b);

// The profile file: MBKIT_PROFILE, else $XDG_CONFIG_HOME/mbkit/win.ini, else
// ~/.config/mbkit/win.ini; a missing or unreadable file is an empty profile.
IniFile read_profile();

}  // namespace mbkit::win::posix
