// Collecting and wrapping multi-line values.
#include "util/defrename_values.h"

namespace mbkit::defrename {

namespace {

constexpr std::size_t kWrapWidth = 255;
constexpr std::size_t kOpenPiece = 235;

// The field id: the digits right after the prefix.
std::string field_id(const std::string &text, std::size_t prefix_length) {
    std::size_t end = prefix_length;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return text.substr(prefix_length, end - prefix_length);
}

bool continues(const Line &line, const std::string &prefix, ValueKind kind, const std::string &id) {
    if (line.text.compare(0, prefix.size(), prefix) != 0) return false;
    return kind == ValueKind::Open || field_id(line.text, prefix.size()) == id;
}

}  // namespace

std::optional<Value> collect_value(const std::vector<Line> &lines, std::size_t &index,
                                   const std::string &prefix, ValueKind kind) {
    Value value{lines[index].text, lines[index].ending, lines[index].ending};
    const std::string id = field_id(value.text, prefix.size());
    while (index + 1 < lines.size() && !value.last_ending.empty() &&
           continues(lines[index + 1], prefix, kind, id)) {
        const Line &next = lines[++index];
        if (kind == ValueKind::Field) {
            std::size_t slash = find_char(next.text, prefix.size(), '\\');
            if (slash == npos) return std::nullopt;
            value.text.append(next.text, slash + 1);
        } else {
            value.text.append(next.text, prefix.size());
        }
        value.last_ending = next.ending;
    }
    return value;
}

std::vector<Line> wrap_value(const Value &value, std::size_t prefix_length, ValueKind kind) {
    const std::string &text = value.text;
    std::vector<Line> out;
    std::size_t header_end;  // the text before it starts every piece
    std::size_t width;       // bytes of value per piece
    if (kind == ValueKind::Field) {
        // Up to 255 bytes with the line feed are written unchanged; so is a
        // value without a backslash after its field id, and one whose header
        // leaves no room for value bytes.
        header_end = find_char(text, prefix_length, '\\');
        if (text.size() + 1 <= kWrapWidth || header_end == npos || header_end + 1 >= kWrapWidth)
            return {Line{text, value.last_ending}};
        ++header_end;
        width = kWrapWidth - header_end;
    } else {
        if (text.size() <= kWrapWidth) return {Line{text, value.last_ending}};
        header_end = prefix_length;
        width = kOpenPiece;
    }
    const std::string header = text.substr(0, header_end);
    for (std::size_t at = header_end; at < text.size(); at += width) {
        bool last = at + width >= text.size();
        out.push_back(
            Line{header + text.substr(at, width), last ? value.last_ending : value.first_ending});
    }
    return out;
}

}  // namespace mbkit::defrename
