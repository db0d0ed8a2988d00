// Splitting Windows command lines.
#include "frame/posix/command_line.h"

namespace mbkit::win::posix {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skip_blanks(std::string_view line, std::size_t i) {
    while (i < line.size() && is_blank(line[i]))
        ++i;
    return i;
}

// The program name: up to the first blank outside quotes.
std::size_t program_name(std::string_view line, std::size_t i, std::string &out) {
    bool quoted = false;
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (is_blank(c) && !quoted) {
            break;
        } else {
            out += c;
        }
    }
    return i;
}

// One argument by the argument rule, starting at a non-blank.
std::size_t argument(std::string_view line, std::size_t i, std::string &out) {
    bool quoted = false;
    while (i < line.size()) {
        std::size_t slashes = 0;
        while (i < line.size() && line[i] == '\\') {
            ++slashes;
            ++i;
        }
        if (i < line.size() && line[i] == '"') {
            out.append(slashes / 2, '\\');
            if (slashes % 2 == 1) {
                out += '"';
            } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                out += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
            continue;
        }
        out.append(slashes, '\\');
        if (i >= line.size() || (is_blank(line[i]) && !quoted)) break;
        out += line[i++];
    }
    return i;
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> args;
    std::size_t i = skip_blanks(line, 0);
    if (i >= line.size()) return args;
    args.emplace_back();
    i = program_name(line, i, args.back());
    while ((i = skip_blanks(line, i)) < line.size()) {
        args.emplace_back();
        i = argument(line, i, args.back());
    }
    return args;
}

}  // namespace mbkit::win::posix
