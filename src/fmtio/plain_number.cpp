// Plain digit text without ICU's parser, and the probes that justify it.
#include "fmtio/plain_number.h"

#include <unicode/fmtable.h>
#include <unicode/parsepos.h>

#include <charconv>
#include <cmath>

namespace mbkit::fmtio {

namespace {

bool is_ascii_digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The probes: signs, leading zeros, a negative zero, the digit limit.
constexpr const char16_t *kIntegerProbes[] = {
    u"12345", u"-12345", u"007", u"-0", u"0", u"123456789012345678", u"-987654321098765432"};
constexpr const char16_t *kFloatProbes[] = {u"12S5",  u"-0S25", u"3",        u"-0",
                                            u"0S1",   u"-7",    u"0S000001", u"123456789S123456789",
                                            u"-00S5", u"1S0"};

icu::UnicodeString probe_text(const char16_t *probe, UChar32 separator) {
    icu::UnicodeString text(probe);
    for (int32_t i = 0; i < text.length(); ++i)
        if (text.charAt(i) == u'S') text.setCharAt(i, static_cast<char16_t>(separator));
    return text;
}

bool same_as_icu(const icu::DecimalFormat &format, const icu::UnicodeString &text,
                 bool integer_only, UChar32 separator) {
    PlainNumber plain;
    if (!read_plain_number(text, integer_only, separator, plain)) return false;
    icu::Formattable result;
    icu::ParsePosition position(0);
    format.parse(text, result, position);
    if (position.getIndex() != text.length()) return false;
    UErrorCode status = U_ZERO_ERROR;
    if (integer_only) return result.getInt64(status) == plain.integer && U_SUCCESS(status);
    const double value = result.getDouble(status);
    return U_SUCCESS(status) && value == plain.real &&
           std::signbit(value) == std::signbit(plain.real);
}

}  // namespace

bool read_plain_number(const icu::UnicodeString &text, bool integer_only, UChar32 separator,
                       PlainNumber &out) {
    const int32_t length = text.length();
    char ascii[kPlainMaxDigits + 3];
    int32_t n = 0, i = 0, digits = 0;
    if (i < length && text.charAt(i) == u'-') {
        ascii[n++] = '-';
        ++i;
    }
    int64_t integer = 0;
    const int32_t first_digit = i;
    for (; i < length && is_ascii_digit(text.charAt(i)); ++i) {
        if (++digits > kPlainMaxDigits) return false;
        integer = integer * 10 + (text.charAt(i) - u'0');
        ascii[n++] = static_cast<char>(text.charAt(i));
    }
    if (i == first_digit) return false;
    if (i < length && !integer_only && separator < 0x10000 &&
        text.charAt(i) == static_cast<char16_t>(separator)) {
        ascii[n++] = '.';
        const int32_t first_fraction = ++i;
        for (; i < length && is_ascii_digit(text.charAt(i)); ++i) {
            if (++digits > kPlainMaxDigits) return false;
            ascii[n++] = static_cast<char>(text.charAt(i));
        }
        if (i == first_fraction) return false;
    }
    if (i != length) return false;
    const bool negative = ascii[0] == '-';
    out.integer = negative ? -integer : integer;
    auto parsed = std::from_chars(ascii, ascii + n, out.real);
    return parsed.ec == std::errc() && parsed.ptr == ascii + n;
}

bool plain_numbers_agree(const icu::DecimalFormat &integer_format,
                         const icu::DecimalFormat &float_format, UChar32 separator) {
    // The separator must not be mistaken for a digit or the sign.
    if (separator >= 0x10000 || is_ascii_digit(static_cast<char16_t>(separator)) ||
        separator == u'-' || separator == u'S')
        return false;
    for (const char16_t *probe : kIntegerProbes)
        if (!same_as_icu(integer_format, probe_text(probe, separator), true, separator))
            return false;
    for (const char16_t *probe : kFloatProbes)
        if (!same_as_icu(float_format, probe_text(probe, separator), false, separator))
            return false;
    return true;
}

}  // namespace mbkit::fmtio
