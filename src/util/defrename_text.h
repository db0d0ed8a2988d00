// Shared pieces of the definition-file rename: the line model, the
// character-safe searches of the native codeset over lines that may hold NUL
// bytes, and the server's patterns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mbkit::defrename {

// One line of the file: its bytes without the line ending, and the ending
// itself ("\n", "\r\n", or "" for a last line without one). Matching looks at
// the text only, so CRLF files are read like LF files, and every line is
// written back with its own ending.
struct Line {
    std::string text;
    std::string ending;
};

// Splits a whole file into lines (any length, NUL bytes kept).
std::vector<Line> split_lines(std::string_view data);

constexpr std::size_t npos = std::string::npos;

// First occurrence of pattern in s at or after from, found by the native
// codeset's character-safe search; a NUL byte inside s separates pieces that
// are searched one by one (patterns never hold NUL).
std::size_t find_safe(const std::string &s, std::size_t from, const std::string &pattern);

// The first occurrence of byte ch at or after from, character-safe.
std::size_t find_char(const std::string &s, std::size_t from, char ch);

// s holds the server name at pos, compared without regard to case.
bool server_at(const std::string &s, std::size_t pos, const std::string &server);

// Index of the first byte at or after pos that is not a blank (space, tab;
// also carriage return when cr_is_blank).
std::size_t skip_blanks(const std::string &s, std::size_t pos, bool cr_is_blank = false);

// The server name and the forms built from it.
struct Patterns {
    std::string server;
    std::string with_102;     // "\102\" L "\" S
    std::string with_107;     // "\107\" L "\" S
    std::string with_length;  // "\" L "\" S
    std::string sql;          // L "\" S
    std::string macro_parms;  // the macro parameter line, without ending

    explicit Patterns(const std::string &server_name);
};

// Replaces the occurrences of form in s (all of them, or only the first)
// with replacement, starting at from; each search resumes after the text just
// inserted, so a replacement that contains the form again ends. Returns the
// number of rewrites.
int replace_forms(std::string &s, std::size_t from, const std::string &form,
                  const std::string &replacement, bool all);

}  // namespace mbkit::defrename
