// FormatMessage's text engine. The text is first cut into tokens (literal
// text, inserts, hard and regular line breaks), then the arguments the
// inserts name are read once, in order, with the types their formats give
// (a va_list cannot be read by index), then the tokens are written out.
#include "frame/posix/message_format.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "frame/posix/narrow_text.h"

namespace mbkit::win::posix {

namespace {

constexpr int kMaxWidth = 0xffff;  // longer paddings are cut to this

enum class Slot : uint8_t { Unknown, Int, Int64, Pointer };

struct InsertSpec {
    std::string flags;
    int width = -1;
    int precision = -1;
    bool width_star = false;
    bool precision_star = false;
    char size = 0;  // 'H' char, 'h' short, 'L' 64-bit, 'z' pointer-sized, 'l'/'w' wide text
    char conversion = 's';
};

struct Token {
    enum Kind { Text, Insert, HardBreak, SoftBreak } kind;
    std::u16string text;  // the literal, or a regular line break as written
    int number = 0;       // insert number, 1 to 99
    InsertSpec spec;
};

bool is_digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads a number or '*' at fmt[i]; false when the number is out of range.
bool parse_count(std::u16string_view fmt, std::size_t &i, int &value, bool &star) {
    if (i < fmt.size() && fmt[i] == u'*') {
        star = true;
        ++i;
        return true;
    }
    while (i < fmt.size() && is_digit(fmt[i])) {
        value = std::max(value, 0) * 10 + (fmt[i++] - u'0');
        if (value > kMaxWidth) return false;
    }
    return true;
}

char parse_size(std::u16string_view fmt, std::size_t &i) {
    auto starts = [&](std::u16string_view s) { return fmt.substr(i).starts_with(s); };
    struct Prefix {
        std::u16string_view text;
        char size;
    };
    static constexpr Prefix kPrefixes[] = {{u"I64", 'L'}, {u"I32", 0}, {u"hh", 'H'}, {u"ll", 'L'},
                                           {u"I", 'z'},   {u"h", 'h'}, {u"l", 'l'},  {u"w", 'w'},
                                           {u"z", 'z'},   {u"j", 'L'}, {u"t", 'z'}};
    for (const Prefix &p : kPrefixes) {
        if (starts(p.text)) {
            i += p.text.size();
            return p.size;
        }
    }
    return 0;
}

// A printf format of an insert ("-08lx", "*.*s"); nothing when malformed.
std::optional<InsertSpec> parse_spec(std::u16string_view fmt) {
    InsertSpec spec;
    std::size_t i = 0;
    while (i < fmt.size() &&
           std::u16string_view(u"-+ #0").find(fmt[i]) != std::u16string_view::npos)
        spec.flags.push_back(static_cast<char>(fmt[i++]));
    if (!parse_count(fmt, i, spec.width, spec.width_star)) return std::nullopt;
    if (i < fmt.size() && fmt[i] == u'.') {
        ++i;
        spec.precision = 0;
        if (!parse_count(fmt, i, spec.precision, spec.precision_star)) return std::nullopt;
    }
    spec.size = parse_size(fmt, i);
    if (i + 1 != fmt.size() ||
        std::u16string_view(u"diuoxXcCsSp").find(fmt[i]) == std::u16string_view::npos)
        return std::nullopt;
    spec.conversion = static_cast<char>(fmt[i]);
    return spec;
}

// An insert at text[i] ('%' then a digit): its number, its format, and
// where the text goes on.
Token parse_insert(std::u16string_view text, std::size_t &i) {
    std::size_t start = i;
    int number = text[i + 1] - u'0';
    i += 2;
    if (i < text.size() && is_digit(text[i])) number = number * 10 + (text[i++] - u'0');
    Token token{Token::Insert, {}, number, {}};
    if (i < text.size() && text[i] == u'!') {
        std::size_t close = text.find(u'!', i + 1);
        if (close != std::u16string_view::npos) {
            if (auto spec = parse_spec(text.substr(i + 1, close - i - 1))) {
                token.spec = *spec;
                i = close + 1;
            }
        }
    }
    token.text = std::u16string(text.substr(start, i - start));
    return token;
}

void add_text(std::vector<Token> &tokens, std::u16string_view piece) {
    if (tokens.empty() || tokens.back().kind != Token::Text)
        tokens.push_back({Token::Text, {}, 0, {}});
    tokens.back().text.append(piece);
}

std::vector<Token> tokenize(std::u16string_view text, bool ignore_inserts) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < text.size();) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            std::size_t n = (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            tokens.push_back({Token::SoftBreak, std::u16string(text.substr(i, n)), 0, {}});
            i += n;
            continue;
        }
        if (c != u'%') {
            add_text(tokens, text.substr(i++, 1));
            continue;
        }
        if (i + 1 >= text.size()) break;  // a lone '%' at the end stands for nothing
        char16_t d = text[i + 1];
        if (d >= u'1' && d <= u'9') {
            Token insert = parse_insert(text, i);
            if (ignore_inserts)
                add_text(tokens, insert.text);
            else
                tokens.push_back(std::move(insert));
            continue;
        }
        i += 2;
        switch (d) {
            case u'0':
                return tokens;  // end of the message, without a closing line break
            case u'n':
                tokens.push_back({Token::HardBreak, {}, 0, {}});
                break;
            case u'r':
                add_text(tokens, u"\r");
                break;
            case u't':
                add_text(tokens, u"\t");
                break;
            case u'b':
                add_text(tokens, u" ");
                break;
            default:  // %% %. %! "% " and any other character stand for that character
                add_text(tokens, std::u16string_view(&d, 1));
                break;
        }
    }
    return tokens;
}

Slot value_slot(const InsertSpec &spec) {
    if (std::string_view("sSp").find(spec.conversion) != std::string_view::npos)
        return Slot::Pointer;
    if (spec.size == 'L') return Slot::Int64;
    if (spec.size == 'z') return Slot::Pointer;
    return Slot::Int;
}

// The argument slots the inserts use: a '*' width or precision takes the
// slot of its insert number and the value moves to the next one.
std::vector<Slot> argument_slots(const std::vector<Token> &tokens) {
    std::vector<Slot> slots;
    auto set = [&slots](std::size_t index, Slot slot) {
        if (slots.size() <= index) slots.resize(index + 1, Slot::Unknown);
        slots[index] = slot;
    };
    for (const Token &t : tokens) {
        if (t.kind != Token::Insert) continue;
        std::size_t index = static_cast<std::size_t>(t.number - 1);
        if (t.spec.width_star) set(index++, Slot::Int);
        if (t.spec.precision_star) set(index++, Slot::Int);
        set(index, value_slot(t.spec));
    }
    return slots;
}

std::vector<uint64_t> read_arguments(const std::vector<Slot> &slots, const InsertArguments &args) {
    std::vector<uint64_t> values(slots.size(), 0);
    if (slots.empty()) return values;
    if (args.array != nullptr) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            values[i] = args.array[i];
        return values;
    }
    va_list ap;
    va_copy(ap, *args.list);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        switch (slots[i]) {
            case Slot::Int:
                values[i] = static_cast<uint32_t>(va_arg(ap, int));
                break;
            case Slot::Int64:
                values[i] = static_cast<uint64_t>(va_arg(ap, long long));
                break;
            default:
                values[i] = reinterpret_cast<uintptr_t>(va_arg(ap, void *));
                break;
        }
    }
    va_end(ap);
    return values;
}

std::u16string ascii_to_wide(const std::string &s) {
    return std::u16string(s.begin(), s.end());
}

std::u16string pad(std::u16string body, int width, bool left) {
    if (width <= static_cast<int>(body.size())) return body;
    std::u16string fill(static_cast<std::size_t>(width) - body.size(), u' ');
    return left ? body + fill : fill + body;
}

bool wide_text(const InsertSpec &spec, bool narrow_form) {
    if (spec.size == 'h') return false;
    if (spec.size == 'l' || spec.size == 'w') return true;
    bool upper = spec.conversion == 'S' || spec.conversion == 'C';
    return upper == narrow_form;
}

std::u16string text_insert(const InsertSpec &spec, uint64_t value, bool narrow_form) {
    bool wide = wide_text(spec, narrow_form);
    std::u16string body;
    if (spec.conversion == 'c' || spec.conversion == 'C') {
        if (wide) {
            body.push_back(static_cast<char16_t>(value));
        } else {
            char one[2] = {static_cast<char>(value), '\0'};
            body = acp_to_wide(one).value_or(u"?");
        }
    } else if (value == 0) {
        body = u"(null)";
    } else if (wide) {
        body = reinterpret_cast<const WCHAR *>(static_cast<uintptr_t>(value));
    } else {
        body = acp_to_wide(reinterpret_cast<const char *>(static_cast<uintptr_t>(value)))
                   .value_or(u"");
    }
    if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < body.size() &&
        spec.conversion != 'c' && spec.conversion != 'C')
        body.resize(static_cast<std::size_t>(spec.precision));
    return body;
}

std::u16string number_insert(const InsertSpec &spec, uint64_t value) {
    std::string format = "%" + spec.flags;
    if (spec.width >= 0) format += std::to_string(spec.width);
    if (spec.precision >= 0) {
        format.push_back('.');
        format += std::to_string(spec.precision);
    }
    format += "ll";
    format.push_back(spec.conversion);
    bool is_signed = spec.conversion == 'd' || spec.conversion == 'i';
    long long number;
    switch (spec.size) {
        case 'H':
            number = is_signed ? static_cast<int8_t>(value) : static_cast<uint8_t>(value);
            break;
        case 'h':
            number = is_signed ? static_cast<int16_t>(value) : static_cast<uint16_t>(value);
            break;
        case 'L':
        case 'z':
            number = static_cast<long long>(value);
            break;
        default:
            number = is_signed ? static_cast<int32_t>(value) : static_cast<uint32_t>(value);
            break;
    }
    int n = std::snprintf(nullptr, 0, format.c_str(), number);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), number);
    out.resize(static_cast<std::size_t>(n));
    return ascii_to_wide(out);
}

std::u16string render_insert(const Token &t, const std::vector<uint64_t> &values, bool narrow) {
    InsertSpec spec = t.spec;
    std::size_t index = static_cast<std::size_t>(t.number - 1);
    auto star = [&](int &field) {
        int v = static_cast<int32_t>(values[index++]);
        field = std::min(v, kMaxWidth);
    };
    if (spec.width_star) {
        star(spec.width);
        if (spec.width < 0) {
            spec.flags += '-';
            spec.width = std::min(-static_cast<long long>(spec.width), 0LL + kMaxWidth);
        }
    }
    if (spec.precision_star) star(spec.precision);
    if (spec.precision < -1) spec.precision = -1;
    uint64_t value = values[index];
    bool left = spec.flags.find('-') != std::string::npos;
    switch (spec.conversion) {
        case 's':
        case 'S':
        case 'c':
        case 'C':
            return pad(text_insert(spec, value, narrow), spec.width, left);
        case 'p': {
            char digits[17];
            std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(value));
            return pad(ascii_to_wide(digits), spec.width, left);
        }
        default:
            return number_insert(spec, value);
    }
}

// Breaks lines longer than width at their last space (a word longer than
// a line stays whole); CR LF pairs already in the text end lines.
std::u16string wrap_lines(const std::u16string &text, unsigned width) {
    constexpr std::size_t kNone = std::u16string::npos;
    std::u16string out;
    std::size_t line_start = 0;
    std::size_t last_space = kNone;
    for (char16_t c : text) {
        out.push_back(c);
        if (c == u'\n' && out.size() >= 2 && out[out.size() - 2] == u'\r') {
            line_start = out.size();
            last_space = kNone;
            continue;
        }
        if (c == u' ') last_space = out.size() - 1;
        if (out.size() - line_start > width && last_space != kNone) {
            out[last_space] = u'\r';
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(last_space) + 1, u'\n');
            line_start = last_space + 2;
            last_space = kNone;
        }
    }
    return out;
}

}  // namespace

bool format_message_text(std::u16string_view text, const MessageLayout &layout,
                         const InsertArguments &args, std::u16string &out, DWORD &error) {
    std::vector<Token> tokens = tokenize(text, layout.ignore_inserts);
    std::vector<Slot> slots = argument_slots(tokens);
    if (!slots.empty() && args.list == nullptr && args.array == nullptr) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    std::vector<uint64_t> values = read_arguments(slots, args);
    out.clear();
    for (const Token &t : tokens) {
        switch (t.kind) {
            case Token::Text:
                out += t.text;
                break;
            case Token::Insert:
                out += render_insert(t, values, args.narrow);
                break;
            case Token::HardBreak:
                out += u"\r\n";
                break;
            case Token::SoftBreak:
                out += layout.width == 0 ? t.text : std::u16string(u" ");
                break;
        }
    }
    if (layout.width != 0 && layout.width != FORMAT_MESSAGE_MAX_WIDTH_MASK)
        out = wrap_lines(out, layout.width);
    return true;
}

}  // namespace mbkit::win::posix
