// Rewrites of server references inside lines and values.
#include "util/defrename_rewrite.h"

#include <cctype>

namespace mbkit::defrename {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The position of S's first byte when a process reference's tail starts at
// pos (count "\" blanks "@" blanks S blanks ":"), and the position after the
// colon through end; npos when the tail does not match.
std::size_t process_ref_server(const std::string &v, std::size_t pos, const Patterns &p,
                               std::size_t &end) {
    std::size_t i = pos;
    while (i < v.size() && is_digit(v[i]))
        ++i;
    if (i == pos || i >= v.size() || v[i] != '\\') return npos;
    i = skip_blanks(v, i + 1);
    if (i >= v.size() || v[i] != '@') return npos;
    i = skip_blanks(v, i + 1);
    if (!server_at(v, i, p.server)) return npos;
    std::size_t server_pos = i;
    i = skip_blanks(v, i + p.server.size());
    if (i >= v.size() || v[i] != ':') return npos;
    end = i + 1;
    return server_pos;
}

}  // namespace

int rewrite_process_refs(std::string &value, const Patterns &p) {
    static const std::string kMarker = "\\103\\";
    int count = 0;
    std::size_t from = 0;
    while (true) {
        std::size_t at = find_safe(value, from, kMarker);
        if (at == npos) break;
        std::size_t end = 0;
        std::size_t server_pos = process_ref_server(value, at + kMarker.size(), p, end);
        if (server_pos == npos) {
            from = at + 1;
            continue;
        }
        // Exactly the server's bytes are overwritten: the value keeps its
        // length whatever the server's length in another codeset.
        value[server_pos] = '@';
        for (std::size_t k = 1; k < p.server.size(); ++k)
            value[server_pos + k] = ' ';
        ++count;
        from = end;
    }
    return count;
}

int rewrite_command(std::string &text, std::size_t prefix_length, const Patterns &p) {
    std::size_t at = skip_blanks(text, prefix_length);
    if (at >= text.size() || text[at] != '@') return 0;
    std::size_t i = skip_blanks(text, at + 1);
    if (!server_at(text, i, p.server)) return 0;
    i = skip_blanks(text, i + p.server.size());
    if (i >= text.size() || text[i] != ':') return 0;
    text = text.substr(0, at) + "@@:" + text.substr(i + 1);
    return 1;
}

int rewrite_macro_text(std::string &text, const Patterns &p) {
    const std::string lead = "\x04" + p.server;
    int count = replace_forms(text, 0, lead + "\x01", "\x04$%$\x01", true);
    count += replace_forms(text, 0, lead + "\x0D\x01", "\x04$%$\x01", true);
    count += replace_forms(text, 0, lead + "|", "\x04$%$|", true);
    return count;
}

int rewrite_whole_value(std::string &text, std::size_t prefix_length, const Patterns &p,
                        bool cr_is_blank) {
    std::size_t i = skip_blanks(text, prefix_length);
    if (!server_at(text, i, p.server)) return 0;
    i = skip_blanks(text, i + p.server.size(), cr_is_blank);
    if (i != text.size()) return 0;
    text.resize(prefix_length);
    text += '@';
    return 1;
}

int rewrite_char_menu(std::string &text, const Patterns &p) {
    std::size_t first = find_char(text, 0, '\\');
    if (first == npos || first + 1 >= text.size()) return 0;
    if (text[first + 1] != '2' && text[first + 1] != '4') return 0;
    std::size_t second = find_char(text, first + 1, '\\');
    if (second == npos) return 0;
    return replace_forms(text, second, p.with_length, "\\1\\@", false);
}

}  // namespace mbkit::defrename
