// The print engine's floating-point text without a formatter: ICU's digits
// (shortest round-trip, rounded half to even) laid out with the locale's
// symbols the way its DecimalFormat lays them out under the print
// configuration (no grouping, one integer digit at least, the separator
// always shown in the scientific form, an exponent of one digit at least).
//
// The number cache uses it for a locale only after checking it against that
// locale's formatter, so a locale whose pattern adds anything else keeps the
// formatter.
#pragma once

#include <unicode/decimfmt.h>

#include <cstdint>

#include "fmtio/print_spec.h"

namespace mbkit::fmtio {

// One symbol as UTF-8, with its length in UTF-16 units.
struct FloatSymbol {
    static constexpr int kCapacity = 31;
    char utf8[kCapacity];
    uint8_t bytes;
    uint8_t units;
};

struct FloatSymbols {
    FloatSymbol digits[10];
    FloatSymbol decimal;
    FloatSymbol exponent;
    FloatSymbol exponent_minus;
    FloatSymbol positive_prefix, positive_suffix;
    FloatSymbol negative_prefix, negative_suffix;
};

// The symbols of the formatter's locale; false when one does not fit.
bool read_float_symbols(const icu::DecimalFormat &format, FloatSymbols &out);

// Precisions above this go to the formatter.
inline constexpr int32_t kLayoutMaxFraction = 64;

// The text as it goes into the conversion record: at most kTextCapacity
// bytes of whole code points, while `units` counts the UTF-16 units of the
// whole text.
struct FloatText {
    char bytes[kTextCapacity + 1];
    int32_t length = 0;
    int64_t units = 0;
    bool full = false;
};

// Lays out the value as the formatter configured with (scientific,
// min_fraction, max_fraction) would format it. False, with out untouched,
// for values and settings it does not cover: infinities, NaN, fraction
// counts outside [0, kLayoutMaxFraction] or min above max.
bool layout_float(const FloatSymbols &symbols, double value, bool scientific, int32_t min_fraction,
                  int32_t max_fraction, FloatText &out);

}  // namespace mbkit::fmtio
