// Number text that ICU's parser reads the way plain arithmetic does.
//
// The scan engine hands ICU the text it collected for a number. When that
// text is only ASCII digits, with an optional leading '-' and (for floating
// point) one decimal separator between digits, ICU's result is the value of
// the digits: an integer, or the double nearest to the decimal (ICU converts
// with correct rounding, as std::from_chars does). The number cache checks
// this once per locale against the locale's parser before it is relied on.
#pragma once

#include <unicode/decimfmt.h>
#include <unicode/unistr.h>

#include <cstdint>

namespace mbkit::fmtio {

// Digits the plain reading takes at most (integer and fraction together), so
// every integer fits in 64 bits and every decimal in a double's reach.
inline constexpr int kPlainMaxDigits = 18;

struct PlainNumber {
    int64_t integer = 0;  // the integer part, with its sign
    double real = 0;      // the whole value
};

// Reads the whole of text as -?[0-9]+ (integer_only) or as
// -?[0-9]+(S[0-9]+)? with S the decimal separator. False for any other text
// or more than kPlainMaxDigits digits.
bool read_plain_number(const icu::UnicodeString &text, bool integer_only, UChar32 separator,
                       PlainNumber &out);

// Whether the two parse formatters of a locale (integers only, and floating
// point; both without grouping) give read_plain_number's values on probe
// texts, consuming the whole text.
bool plain_numbers_agree(const icu::DecimalFormat &integer_format,
                         const icu::DecimalFormat &float_format, UChar32 separator);

}  // namespace mbkit::fmtio
