// Fixed and scientific layout of ICU's rounded digits with the locale's
// symbols.
#include "fmtio/float_layout.h"

#include <unicode/dcfmtsym.h>
#include <unicode/utf8.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fmtio/decimal_digits.h"

namespace mbkit::fmtio {

namespace {

// False when the symbol needs more than 31 bytes of UTF-8 or more than 255 UTF-16 units, so both
// lengths fit their one-byte fields. No terminator is stored: bytes alone marks the end.
bool read_symbol(const icu::UnicodeString &text, FloatSymbol &out) {
    std::string utf8;
    text.toUTF8String(utf8);
    if (utf8.size() > FloatSymbol::kCapacity || text.length() > 255) return false;
    std::memcpy(out.utf8, utf8.data(), utf8.size());
    out.bytes = static_cast<uint8_t>(utf8.size());
    out.units = static_cast<uint8_t>(text.length());
    return true;
}

// Appends code points while they fit; counts every unit.
void put(FloatText &out, const FloatSymbol &symbol) {
    // Counted ahead of the full test, so units covers the whole text even after bytes stop being
    // stored.
    out.units += symbol.units;
    if (out.full) return;
    if (out.length + symbol.bytes <= kTextCapacity) {
        std::memcpy(out.bytes + out.length, symbol.utf8, symbol.bytes);
        out.length += symbol.bytes;
        return;
    }
    // Only part of the symbol fits: its leading whole code points.
    int32_t i = 0;
    while (i < symbol.bytes) {
        int32_t n = 1 + U8_COUNT_TRAIL_BYTES(static_cast<uint8_t>(symbol.utf8[i]));
        // With two bytes left, a three-byte digit is dropped whole instead of leaving part of a
        // code point.
        if (out.length + n > kTextCapacity) break;
        std::memcpy(out.bytes + out.length, symbol.utf8 + i, static_cast<std::size_t>(n));
        out.length += n;
        i += n;
    }
    // Stays set for the rest of the layout; otherwise a later, shorter symbol could slip into the
    // remaining bytes behind a gap.
    out.full = true;
}

// Gives zero outside the stored digits. An index past the end stands for a dropped trailing zero
// (1200 is held as 1, 2 with exponent 3), a negative one for a zero between the separator and the
// first digit of a value below 1.
int digit_at(const DecimalDigits &d, int32_t index) {
    return index >= 0 && index < d.count ? d.digits[index] : 0;
}

void put_digit(FloatText &out, const FloatSymbols &s, int digit) {
    put(out, s.digits[digit]);
}

// Index i has magnitude exponent - i, so fraction place j is index exponent + j. For 0.05 (digit
// 5, exponent -2) the fraction length is 1 - 1 + 2 = 2, and the indexes -1 and 0 give 0 and 5.
void layout_fixed(const FloatSymbols &s, const DecimalDigits &d, int32_t min_fraction,
                  FloatText &out) {
    // Integer digits: magnitudes exponent..0, at least one digit.
    if (d.count == 0 || d.exponent < 0) {
        put_digit(out, s, 0);
    } else {
        for (int32_t i = 0; i <= d.exponent; ++i)
            put_digit(out, s, digit_at(d, i));
    }
    // Fraction digits: those left after rounding, at least min_fraction.
    int32_t fraction = d.count == 0 ? 0 : d.count - 1 - d.exponent;
    if (fraction < min_fraction) fraction = min_fraction;
    if (fraction <= 0) return;
    put(out, s.decimal);
    for (int32_t j = 1; j <= fraction; ++j)
        put_digit(out, s, digit_at(d, d.exponent + j));
}

void layout_scientific(const FloatSymbols &s, const DecimalDigits &d, int32_t min_fraction,
                       FloatText &out) {
    put_digit(out, s, digit_at(d, 0));
    put(out, s.decimal);
    int32_t fraction = d.count > 1 ? d.count - 1 : 0;
    if (fraction < min_fraction) fraction = min_fraction;
    for (int32_t j = 1; j <= fraction; ++j)
        put_digit(out, s, digit_at(d, j));
    put(out, s.exponent);
    int32_t exponent = d.count == 0 ? 0 : d.exponent;
    if (exponent < 0) put(out, s.exponent_minus);
    int32_t magnitude = exponent < 0 ? -exponent : exponent;
    // The remainders come lowest first, so 21 is stored as 1, 2 and written backwards. The do loop
    // still gives one digit for exponent 0, and an int32_t has at most ten.
    int digits[12];
    int n = 0;
    do {
        digits[n++] = magnitude % 10;
        magnitude /= 10;
    } while (magnitude > 0);
    while (n > 0)
        put_digit(out, s, digits[--n]);
}

}  // namespace

bool read_float_symbols(const icu::DecimalFormat &format, FloatSymbols &out) {
    const icu::DecimalFormatSymbols *symbols = format.getDecimalFormatSymbols();
    if (symbols == nullptr) return false;
    using S = icu::DecimalFormatSymbols;
    static constexpr S::ENumberFormatSymbol kDigits[10] = {
        S::kZeroDigitSymbol,  S::kOneDigitSymbol,  S::kTwoDigitSymbol, S::kThreeDigitSymbol,
        S::kFourDigitSymbol,  S::kFiveDigitSymbol, S::kSixDigitSymbol, S::kSevenDigitSymbol,
        S::kEightDigitSymbol, S::kNineDigitSymbol};
    for (int i = 0; i < 10; ++i)
        if (!read_symbol(symbols->getConstSymbol(kDigits[i]), out.digits[i])) return false;
    // Scratch for the affix getters; read_symbol copies each result before the next call
    // overwrites it.
    icu::UnicodeString text;
    return read_symbol(symbols->getConstSymbol(S::kDecimalSeparatorSymbol), out.decimal) &&
           read_symbol(symbols->getConstSymbol(S::kExponentialSymbol), out.exponent) &&
           read_symbol(symbols->getConstSymbol(S::kMinusSignSymbol), out.exponent_minus) &&
           read_symbol(format.getPositivePrefix(text), out.positive_prefix) &&
           read_symbol(format.getPositiveSuffix(text), out.positive_suffix) &&
           read_symbol(format.getNegativePrefix(text), out.negative_prefix) &&
           read_symbol(format.getNegativeSuffix(text), out.negative_suffix);
}

bool layout_float(const FloatSymbols &symbols, double value, bool scientific, int32_t min_fraction,
                  int32_t max_fraction, FloatText &out) {
    // Every refusal comes before the first put, which is what leaves out untouched on false.
    if (!std::isfinite(value) || min_fraction < 0 || min_fraction > max_fraction ||
        max_fraction > kLayoutMaxFraction)
        return false;
    // 1234.5678 in fixed form with max_fraction 3 has exponent 3, so 3 + 3 + 1 = 7 digits are
    // kept: 1234.568.
    DecimalDigits d = shortest_digits(value);
    // Fixed: keep the magnitudes down to -max_fraction; scientific: one
    // integer digit and max_fraction fraction digits.
    round_digits(d, scientific ? max_fraction + 1 : d.exponent + max_fraction + 1);
    // Taken from value because the digits carry no sign; -0.0 and a negative value rounded to zero
    // keep the negative affixes.
    const bool negative = std::signbit(value);
    put(out, negative ? symbols.negative_prefix : symbols.positive_prefix);
    if (scientific) {
        layout_scientific(symbols, d, min_fraction, out);
    } else {
        layout_fixed(symbols, d, min_fraction, out);
    }
    put(out, negative ? symbols.negative_suffix : symbols.positive_suffix);
    out.bytes[out.length] = 0;
    return true;
}

}  // namespace mbkit::fmtio
