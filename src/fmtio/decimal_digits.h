// Decimal digits of a double as ICU's number formatter chooses them.
//
// ICU formats a double from its shortest round-trip decimal digits (exact
// for integers below 2^53, which are their own shortest form) and rounds
// those digits in decimal, half to even. These helpers do the same.
#pragma once

#include <cstdint>

namespace mbkit::fmtio {

// digits[0..count) without trailing zeros (count 0 for zero); digits[0] has
// the decimal magnitude `exponent` (value = d0.d1d2... x 10^exponent).
struct DecimalDigits {
    uint8_t digits[24];
    int32_t count;
    int32_t exponent;
};

// The shortest digits that read back as |value|; value must be finite.
DecimalDigits shortest_digits(double value);

// Rounds half to even so that at most `keep` leading digits remain (keep may
// be zero or negative: the value then rounds to zero or to one unit of the
// magnitude just above the kept digits). Trailing zeros are dropped.
void round_digits(DecimalDigits &d, int32_t keep);

}  // namespace mbkit::fmtio
