// Floating-point conversions (e E f g G) as ICU's number formatter for the
// default locale writes them: the locale's sign, decimal separator and
// exponent symbol, no grouping, at most six fraction digits without a
// precision. The text comes from the locale's symbols where the number cache
// has checked that they reproduce the formatter, else from the formatter.
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "fmtio/float_layout.h"
#include "fmtio/number_cache.h"
#include "fmtio/print_number_formatter.h"
#include "fmtio/print_spec.h"

namespace mbkit::fmtio {

namespace {

constexpr int32_t kStackUnits = 64;

struct Fractions {
    int32_t min;
    int32_t max;
};

Fractions fractions(const fmt_spec &spec) {
    return {spec.precision < 0 ? 0 : spec.precision, spec.precision < 0 ? 6 : spec.precision};
}

void set_body(fmt_spec &spec, const char *bytes, int32_t length, bool upper_e) {
    for (int32_t i = 0; i < length; ++i)
        spec.text[i] = upper_e && bytes[i] == 'e' ? 'E' : bytes[i];
    spec.text[length] = 0;
    spec.body = spec.text;
    spec.body_length = length;
}

// The formatter-free path; false when it does not cover the value or the
// precision.
bool render_from_symbols(fmt_spec &spec, const FloatSymbols &symbols, double value) {
    const Fractions f = fractions(spec);
    const char c = spec.conversion;
    FloatText fixed, sci;
    if (c != 'e' && c != 'E' && !layout_float(symbols, value, false, f.min, f.max, fixed))
        return false;
    if (c != 'f' && !layout_float(symbols, value, true, f.min, f.max, sci)) return false;
    bool use_sci = c == 'e' || c == 'E';
    if (c == 'g' || c == 'G') use_sci = sci.units < fixed.units;
    const FloatText &text = use_sci ? sci : fixed;
    set_body(spec, text.bytes, text.length, use_sci && (c == 'E' || c == 'G'));
    return true;
}

// Appends the formatted value to out (over a stack buffer; ICU moves it to
// the heap only for longer texts).
bool format_value(LocaleNumbers &numbers, const fmt_spec &spec, bool scientific, double value,
                  icu::UnicodeString &out) {
    const Fractions f = fractions(spec);
    icu::DecimalFormat *format = numbers.print_formatter(scientific, f.min, f.max);
    if (format == nullptr) return false;
    format->format(value, out);
    return true;
}

// Stores the UTF-8 form of text in the record's buffer, whole code points
// only, at most kTextCapacity bytes; upper_e turns every 'e' into 'E'.
void store_utf8(fmt_spec &spec, const icu::UnicodeString &text, bool upper_e) {
    const char16_t *units = text.getBuffer();
    const int32_t length = text.length();
    int32_t in = 0, out = 0;
    while (in < length) {
        UChar32 c;
        int32_t next = in;
        U16_NEXT(units, next, length, c);
        if (out + U8_LENGTH(c) > kTextCapacity) break;
        if (upper_e && c == 'e') c = 'E';
        U8_APPEND_UNSAFE(spec.text, out, c);
        in = next;
    }
    spec.text[out] = 0;
    spec.body = spec.text;
    spec.body_length = out;
}

void render_from_formatter(fmt_spec &spec, LocaleNumbers &numbers, double value) {
    char16_t fixed_units[kStackUnits], sci_units[kStackUnits];
    icu::UnicodeString fixed(fixed_units, 0, kStackUnits);
    icu::UnicodeString sci(sci_units, 0, kStackUnits);
    const char c = spec.conversion;
    bool use_sci = c == 'e' || c == 'E';
    if (c != 'e' && c != 'E' && !format_value(numbers, spec, false, value, fixed)) return;
    if (c != 'f' && !format_value(numbers, spec, true, value, sci)) return;
    if (c == 'g' || c == 'G') use_sci = sci.length() < fixed.length();
    store_utf8(spec, use_sci ? sci : fixed, use_sci && (c == 'E' || c == 'G'));
}

}  // namespace

void render_float(fmt_spec &spec, const SpecOptions &options, FormatterSlot &formatter,
                  double value) {
    spec.body = spec.text;
    spec.body_length = 0;
    spec.text[0] = 0;
    if (LocaleNumbers *numbers = formatter.get()) {
        const FloatSymbols *symbols = numbers->float_symbols();
        if (symbols == nullptr || !render_from_symbols(spec, *symbols, value))
            render_from_formatter(spec, *numbers, value);
    }
    // Sign flags and the '0' flag do not apply: only space padding.
    if (spec.body_length >= spec.width) return;
    int16_t pad = segment_count(spec.width - spec.body_length);
    if (options.left) {
        spec.right_pad_count = pad;
    } else {
        spec.left_pad_count = pad;
    }
}

}  // namespace mbkit::fmtio
