// Floating-point conversions (e E f g G) through ICU's number formatter for
// the default locale: the locale's sign, decimal separator and exponent
// symbol, no grouping, at most six fraction digits without a precision.
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "fmtio/print_number_formatter.h"
#include "fmtio/print_spec.h"

namespace mbkit::fmtio {

namespace {

constexpr int32_t kStackUnits = 64;

// Appends the formatted value to out (over a stack buffer; ICU moves it to
// the heap only for longer texts).
void format_value(icu::DecimalFormat &format, const fmt_spec &spec, bool scientific, double value,
                  icu::UnicodeString &out) {
    int32_t min_fraction = spec.precision < 0 ? 0 : spec.precision;
    int32_t max_fraction = spec.precision < 0 ? 6 : spec.precision;
    configure_for_print(format, scientific, min_fraction, max_fraction);
    format.format(value, out);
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

}  // namespace

void render_float(fmt_spec &spec, const SpecOptions &options, FormatterSlot &formatter,
                  double value) {
    spec.body = spec.text;
    spec.body_length = 0;
    spec.text[0] = 0;
    if (icu::DecimalFormat *format = formatter.get()) {
        char16_t fixed_units[kStackUnits], sci_units[kStackUnits];
        icu::UnicodeString fixed(fixed_units, 0, kStackUnits);
        icu::UnicodeString sci(sci_units, 0, kStackUnits);
        const char c = spec.conversion;
        bool use_sci = c == 'e' || c == 'E';
        if (c != 'e' && c != 'E') format_value(*format, spec, false, value, fixed);
        if (c != 'f') format_value(*format, spec, true, value, sci);
        if (c == 'g' || c == 'G') use_sci = sci.length() < fixed.length();
        bool upper_e = use_sci && (c == 'E' || c == 'G');
        store_utf8(spec, use_sci ? sci : fixed, upper_e);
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
