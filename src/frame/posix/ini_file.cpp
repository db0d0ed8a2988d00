// Parsing and reading the profile's INI file.
#include "frame/posix/ini_file.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frame/posix/narrow_text.h"

namespace mbkit::win::posix {

namespace {

// 16u << 20 is 16,777,216 bytes; a file of exactly that size is still parsed.
constexpr std::size_t kMaxProfileBytes = 16u << 20;  // larger files are read as empty

// Returns a view into s, not a copy. '\n' is not among the blanks because parse_ini has already
// split on it, while '\r' is there so that CRLF files parse alike. For " ab " first is 1 and the
// last non-blank is 2, giving a length of 2.
std::string_view trim(std::string_view s) {
    const char *blanks = " \t\r\f\v";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string_view unquote(std::string_view s) {
    // The size check matters for a lone quote, whose front and back are the same character: size -
    // 2 would wrap around.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// The copy supplies the terminating NUL that a view lacks. Text for which utf8_to_wide gives no
// value becomes an empty string.
std::u16string wide(std::string_view s) {
    return utf8_to_wide(std::string(s).c_str()).value_or(std::u16string());
}

}  // namespace

bool same_name(std::u16string_view a, std::u16string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t order = u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                     static_cast<int32_t>(b.size()), U_FOLD_CASE_DEFAULT, &status);
    // A failed comparison counts as "different", so it never produces a match.
    return U_SUCCESS(status) && order == 0;
}

// The pointer refers to an element of sections, so it must not outlive this IniFile or a change to
// that vector. Repeated sections are not merged: the later ones stay in the list but are not found
// here.
const IniSection *IniFile::section(std::u16string_view name) const {
    for (const IniSection &s : sections)
        if (same_name(s.name, name)) return &s;
    return nullptr;
}

IniFile parse_ini(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    IniFile ini;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // Steps past the newline, or to the end on the last line, so each round shortens text and
        // the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            // For "[a]" close is 2, so one character from index 1 is taken. Without a ']' the rest
            // of the line is the name, and anything after a ']' is ignored.
            line = close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1);
            ini.sections.push_back({wide(trim(line)), {}});
            continue;
        }
        std::size_t equals = line.find('=');
        // An entry needs a section to belong to, so those before the first header are dropped.
        // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c".
        if (equals == std::string_view::npos || ini.sections.empty()) continue;
        std::string_view key = trim(line.substr(0, equals));
        // Trimming comes before unquoting, so blanks inside the quotes survive.
        std::string_view value = unquote(trim(line.substr(equals + 1)));
        std::u16string name = wide(key);  // ends at a NUL byte, as callers' names do
        if (!name.empty()) ini.sections.back().entries.emplace_back(std::move(name), wide(value));
    }
    return ini;
}

IniFile read_profile() {
    std::string path;
    // The first usable variable decides the path; if that file can't be opened, the later places
    // are not tried. The two directory variables count only when they hold an absolute path.
    if (const char *file = std::getenv("MBKIT_PROFILE"); file != nullptr && *file != '\0') {
        path = file;
    } else if (const char *config = std::getenv("XDG_CONFIG_HOME");
               config != nullptr && *config == '/') {
        path = std::string(config) + "/mbkit/win.ini";
    } else if (const char *home = std::getenv("HOME"); home != nullptr && *home == '/') {
        path = std::string(home) + "/.config/mbkit/win.ini";
    } else {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (bytes.view().size() > kMaxProfileBytes) return {};
    // The view avoids a second copy of the file; bytes outlives the parse, and the result owns its
    // strings.
    return parse_ini(bytes.view());
}

}  // namespace mbkit::win::posix
