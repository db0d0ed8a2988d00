// The integer and floating-point parsers over UTF-8 text: plain ASCII digits
// by a table, everything else by ICU's number parser for the default locale.
#include "fmtio/numparse.h"

#include <unicode/fmtable.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include <array>
#include <cctype>
#include <cstring>

#include "fmtio/print_number_formatter.h"

namespace mbkit::fmtio {

namespace {

constexpr uint8_t kNotDigit = 255;

// '0'-'9' are 0-9, 'A'-'Z' and 'a'-'z' are 10-35; other bytes below 0x80
// are not digits.
constexpr std::array<uint8_t, 128> kDigitValue = [] {
    std::array<uint8_t, 128> t{};
    for (auto &v : t)
        v = kNotDigit;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = static_cast<uint8_t>(c - '0');
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<uint8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<uint8_t>(c - 'a' + 10);
    return t;
}();
static_assert(kDigitValue['z'] == 35 && kDigitValue['9'] == 9 && kDigitValue['@'] == kNotDigit);

bool space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

const char *skip_space(const char *p) {
    while (space(*p))
        ++p;
    return p;
}

// Digits of the base from p, accumulated in 64 bits; a value beyond
// INT64_MAX saturates there while the digits are still taken.
void digit_loop(int64_t *result, const char *p, char **end, int base) {
    const uint64_t b = base > 0 ? static_cast<uint64_t>(base) : 0;  // no digit below 0
    uint64_t value = 0;
    for (;; ++p) {
        auto byte = static_cast<unsigned char>(*p);
        if (byte >= 0x80 || kDigitValue[byte] >= b) break;
        uint64_t digit = kDigitValue[byte];
        value = value > (INT64_MAX - digit) / b ? INT64_MAX : value * b + digit;
    }
    *result = static_cast<int64_t>(value);
    if (end) *end = const_cast<char *>(p);
}

// The bytes of the token that ICU parses: up to a NUL, space or backslash.
std::size_t token_length(const char *p) {
    const char *q = p;
    while (*q != 0 && !space(*q) && *q != '\\')
        ++q;
    return static_cast<std::size_t>(q - p);
}

// Parses the token at first with a fresh formatter for the default locale.
// Returns the bytes ICU consumed, or -1 when the text or the formatter could
// not be made (the result then stays as it is).
int parse_token(const char *first, bool integer_only, icu::Formattable &result) {
    std::size_t length = token_length(first);
    icu::UnicodeString text(first, static_cast<int32_t>(length), "UTF-8");
    if (text.isBogus()) return -1;
    std::unique_ptr<icu::NumberFormat> format = new_default_formatter();
    if (!format) return -1;
    format->setParseIntegerOnly(integer_only);
    if (!integer_only) format->setGroupingUsed(false);
    icu::ParsePosition position(0);
    format->parse(text, result, position);
    int bytes = fmt_units_to_bytes(first, position.getIndex());
    return bytes > static_cast<int>(length) ? static_cast<int>(length) : bytes;
}

void parse_integer_icu(int64_t *result, const char *first, char **end) {
    icu::Formattable value;
    int bytes = parse_token(first, true, value);
    if (bytes < 0) return;
    UErrorCode status = U_ZERO_ERROR;
    *result = value.getInt64(status);
    if (U_SUCCESS(status) && end) *end = const_cast<char *>(first + bytes);
}

}  // namespace

void fmt_parse_integer(int64_t *result, const char *text, char **end, int base) {
    const char *p = skip_space(text);
    *result = 0;
    if (end) *end = const_cast<char *>(p);
    if (base > 36) return;
    if (base == 16) {
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
    } else if (base == 0) {
        base = 10;
        if (*p == '0') {
            ++p;
            base = 8;
            if (*p == 'x' || *p == 'X') {
                ++p;
                base = 16;
            }
        }
    }
    if (base == 10 && !std::isdigit(static_cast<unsigned char>(*p))) {
        parse_integer_icu(result, p, end);
        return;
    }
    digit_loop(result, p, end, base);
}

void fmt_parse_double(double *result, const char *text, char **end) {
    const char *first = skip_space(text);
    *result = 0;
    if (end) *end = const_cast<char *>(first);
    icu::Formattable value;
    int bytes = parse_token(first, false, value);
    if (bytes < 0) return;
    UErrorCode status = U_ZERO_ERROR;
    *result = value.getDouble(status);
    if (U_SUCCESS(status) && end) *end = const_cast<char *>(first + bytes);
}

}  // namespace mbkit::fmtio
