// The number-text parser.
#include <cstring>
#include <string>

#include "mbkit/mbstring.h"
#include "mbstring/number_text.h"

namespace mbkit::mbstring {

namespace {

inline bool is_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Searches by character through mbstrchr, so a trail byte of a multibyte character that equals c
// does not count as a sign or bracket.
bool contains(const std::string &s, int c) {
    return mbstrchr(s.c_str(), c) != nullptr;
}

// Appends a digit to a NUL-terminated part of the record; false when the
// part is full.
bool append_digit(char (&part)[256], size_t &len, char c) {
    // The last byte is kept for the NUL, so the 256th digit is refused.
    if (len >= sizeof part - 1) return false;
    part[len++] = c;
    part[len] = '\0';
    return true;
}

}  // namespace

bool parse_number(const char *s, char g, char d, NumberRecord &rec) {
    // Zeroing makes both parts empty strings, so empty text succeeds as a non-negative number
    // without digits.
    std::memset(&rec, 0, sizeof rec);
    std::string text(s);
    if (text.empty()) return true;
    // A group separator cannot start a number: in ",5" it falls into the prefix, while ".5" starts
    // at the point.
    auto is_start = [&](unsigned char c) {
        return is_digit(c) || c == static_cast<unsigned char>(d);
    };
    auto in_number = [&](unsigned char c) {
        return is_start(c) || c == static_cast<unsigned char>(g);
    };
    size_t begin = 0;
    while (begin < text.size() && !is_start(static_cast<unsigned char>(text[begin])))
        ++begin;
    if (begin == text.size()) return false;
    size_t end = begin;
    while (end < text.size() && in_number(static_cast<unsigned char>(text[end])))
        ++end;
    // With ',' and '.', "(1,234.50)" splits into "(", "1,234.50" and ")", giving -1, "1234" and
    // "50". Digits in the suffix are ignored.
    std::string prefix = text.substr(0, begin), number = text.substr(begin, end - begin);
    std::string suffix = text.substr(end);
    bool negative = contains(prefix, '-') || contains(suffix, '-') ||
                    (contains(prefix, '(') && contains(suffix, ')'));
    rec.negative = negative ? -1 : 0;

    size_t point = number.find(d);
    std::string integer = number.substr(0, point);
    if (point != std::string::npos) {
        if (number.size() == 1) return false;  // the decimal separator alone
        size_t len = 0;
        // A group separator or second decimal separator here fails the parse; "1." passes with an
        // empty fraction.
        for (char c : number.substr(point + 1))
            if (!is_digit(static_cast<unsigned char>(c)) ||
                !append_digit(rec.fraction_digits, len, c))
                return false;
    }
    size_t len = 0;
    for (char c : integer) {
        // Group separators are dropped without checking their spacing, so "1,2,34" reads as 1234.
        if (c == g) continue;
        if (!is_digit(static_cast<unsigned char>(c)) || !append_digit(rec.integer_digits, len, c))
            return false;
    }
    return true;
}

}  // namespace mbkit::mbstring
