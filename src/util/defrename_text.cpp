// Lines, searches and patterns of the definition-file rename.
#include "util/defrename_text.h"

#include <cstring>

#include "mbkit/convert.h"
#include "mbkit/mbstring.h"

namespace mbkit::defrename {

std::vector<Line> split_lines(std::string_view data) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t lf = data.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? data.size() : lf;
        std::size_t text_end = end;
        if (lf != std::string_view::npos && end > start && data[end - 1] == '\r') --text_end;
        Line line;
        line.text.assign(data.substr(start, text_end - start));
        line.ending.assign(
            data.substr(text_end, (lf == std::string_view::npos ? end : end + 1) - text_end));
        lines.push_back(std::move(line));
        start = lf == std::string_view::npos ? data.size() : lf + 1;
    }
    return lines;
}

namespace {

// The offset of the first hit of search (a character-safe search of the
// native codeset, which stops at a NUL) at or after from: a NUL byte inside s
// ends a piece, and the search goes on in the piece behind it.
template <typename Search>
std::size_t search_pieces(const std::string &s, std::size_t from, Search search) {
    const char *base = s.c_str();
    while (from <= s.size()) {
        const char *hit = search(base + from);
        if (hit != nullptr) return static_cast<std::size_t>(hit - base);
        std::size_t piece_end = from + std::strlen(base + from);
        if (piece_end >= s.size()) break;
        from = piece_end + 1;
    }
    return npos;
}

}  // namespace

std::size_t find_safe(const std::string &s, std::size_t from, const std::string &pattern) {
    return search_pieces(s, from, [&](const char *p) { return mbstrstr(p, pattern.c_str()); });
}

std::size_t find_char(const std::string &s, std::size_t from, char ch) {
    if (from >= s.size()) return npos;
    const int byte = static_cast<unsigned char>(ch);
    return search_pieces(s, from, [byte](const char *p) { return mbstrchr(p, byte); });
}

bool server_at(const std::string &s, std::size_t pos, const std::string &server) {
    if (pos > s.size() || s.size() - pos < server.size()) return false;
    return mbstrnicmp(s.c_str() + pos, server.c_str(), server.size()) == 0;
}

std::size_t skip_blanks(const std::string &s, std::size_t pos, bool cr_is_blank) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || (cr_is_blank && s[pos] == '\r')))
        ++pos;
    return pos;
}

Patterns::Patterns(const std::string &server_name) : server(server_name) {
    // The length as the legacy converters count it (EUC-JP length when the
    // native codeset is Shift_JIS).
    std::string length = std::to_string(mbeucjplen(server.c_str()));
    with_length = "\\" + length + "\\" + server;
    with_102 = "\\102" + with_length;
    with_107 = "\\107" + with_length;
    sql = length + "\\" + server;
    macro_parms = "      macro-parms : 1\\%\\$-6$";
}

int replace_forms(std::string &s, std::size_t from, const std::string &form,
                  const std::string &replacement, bool all) {
    int count = 0;
    while (from <= s.size()) {
        std::size_t at = find_safe(s, from, form);
        if (at == npos) break;
        s.replace(at, form.size(), replacement);
        ++count;
        from = at + replacement.size();
        if (!all) break;
    }
    return count;
}

}  // namespace mbkit::defrename
