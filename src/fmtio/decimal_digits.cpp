// Shortest round-trip digits (from std::to_chars) and decimal rounding.
#include "fmtio/decimal_digits.h"

#include <charconv>
#include <cmath>

namespace mbkit::fmtio {

namespace {

void drop_trailing_zeros(DecimalDigits &d) {
    while (d.count > 0 && d.digits[d.count - 1] == 0)
        --d.count;
}

// Whether dropping digits [keep, count) rounds the kept part up, half to
// even. keep is within [0, count).
bool rounds_up(const DecimalDigits &d, int32_t keep) {
    const int first = d.digits[keep];
    if (first != 5) return first > 5;
    for (int32_t i = keep + 1; i < d.count; ++i)
        if (d.digits[i] != 0) return true;
    const int last_kept = keep > 0 ? d.digits[keep - 1] : 0;
    return (last_kept & 1) != 0;
}

}  // namespace

DecimalDigits shortest_digits(double value) {
    DecimalDigits d{};
    char text[40];
    auto result =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    const char *p = text;
    const char *end = result.ptr;
    // "d[.ddd]e[+-]xx"
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits[d.count++] = static_cast<uint8_t>(*p - '0');
    int32_t exponent = 0;
    bool negative = false;
    if (p < end) ++p;  // 'e'
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    d.exponent = negative ? -exponent : exponent;
    drop_trailing_zeros(d);
    if (d.count == 0) d.exponent = 0;
    return d;
}

void round_digits(DecimalDigits &d, int32_t keep) {
    if (keep >= d.count) return;
    if (keep < 0) {
        // Below half a unit of the kept magnitude: zero.
        d.count = 0;
        d.exponent = 0;
        return;
    }
    const bool up = rounds_up(d, keep);
    d.count = keep;
    if (up) {
        int32_t i = keep - 1;
        while (i >= 0 && d.digits[i] == 9)
            d.digits[i--] = 0;
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // Carry out of the top: one unit of the next magnitude.
            d.digits[0] = 1;
            d.count = 1;
            ++d.exponent;
        }
    }
    drop_trailing_zeros(d);
    if (d.count == 0) d.exponent = 0;
}

}  // namespace mbkit::fmtio
