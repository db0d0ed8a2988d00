// Numeric conversions of the scan engine: the digit-table path for octal and
// hexadecimal input, and the ICU number-parser path for decimal and
// floating-point input.
#include <unicode/numfmt.h>
#include <unicode/schriter.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "fmtio/print_number_formatter.h"
#include "fmtio/scan_engine.h"
#include "fmtio/scan_state.h"

namespace mbkit::fmtio {

namespace {

// '0'..'9', 'A'..'F' and 'a'..'f'; 16 for everything else (never a digit).
int digit_value(UChar32 c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 16;
}

// The formatter for ICU's default locale, one per call (a clone of the
// prototype kept for that locale, equal to a newly created one), and the
// decimal separator it writes (the locale's symbol; reading it off a
// formatted 0.25 gives the same unit at several times the cost).
bool ensure_formatter(ScanState &state, bool integer_only) {
    if (state.formatter) return true;
    if (state.formatter_failed) return false;
    std::unique_ptr<icu::NumberFormat> created =
        new_default_formatter(integer_only ? FormatterUse::kParseInteger : FormatterUse::kParse);
    auto *decimal = dynamic_cast<icu::DecimalFormat *>(created.get());
    if (decimal == nullptr || decimal->getDecimalFormatSymbols() == nullptr) {
        state.formatter_failed = true;
        return false;
    }
    created.release();
    state.formatter.reset(decimal);
    const icu::UnicodeString &separator = decimal->getDecimalFormatSymbols()->getConstSymbol(
        icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    state.decimal_separator = separator.isEmpty() ? kDone : separator.charAt(0);
    return true;
}

// Reads code points until they make up `units` UTF-16 units.
void consume_units(XForwardCharacterIterator &src, int32_t units) {
    while (units > 0) {
        UChar32 c = src.next32PostInc();
        if (c == kDone) return;
        units -= U16_LENGTH(c);
    }
}

// Collects the number at the mark and parses it. The source ends up after
// exactly the text the parser accepted, or at the mark when it accepted none.
bool parse_number(ScanState &state, icu::Formattable &result) {
    UChar stack_units[64];
    icu::UnicodeString text(stack_units, 0, 64);
    fmt_collect_number(text, *state.formatter, state.src, state.decimal_separator);
    icu::ParsePosition position(0);
    state.formatter->parse(text, result, position);
    state.src.resetToMark();
    if (position.getIndex() == 0) return false;
    consume_units(state.src, position.getIndex());
    return true;
}

// Every setter makes ICU rebuild the formatter's internals, so only changes
// are applied.
void configure(icu::DecimalFormat &formatter, bool integer_only) {
    if (formatter.isParseIntegerOnly() != integer_only) formatter.setParseIntegerOnly(integer_only);
    if (formatter.isGroupingUsed()) formatter.setGroupingUsed(false);
}

// The integer path of the number parser; the mark is before the sign.
Step parse_integer_at_mark(ScanState &state, const Directive &d) {
    if (!ensure_formatter(state, true)) {
        state.src.resetToMark();
        return Step::kFinish;
    }
    configure(*state.formatter, true);
    state.src.resetToMark();
    icu::Formattable result;
    if (!parse_number(state, result)) return Step::kFinish;
    if (!d.suppress) {
        UErrorCode status = U_ZERO_ERROR;
        ++state.count;
        store_integer(state.args, d, result.getInt64(status));
    }
    return Step::kNext;
}

bool is_pattern_digit(UChar32 p) {
    return p == '#' || (p >= '0' && p <= '9');
}
bool is_input_digit(UChar32 d) {
    return d != kDone && u_charDigitValue(d) >= 0;
}

// Walks the input and the pattern side by side (see fmt_collect_number).
class NumberCollector {
  public:
    NumberCollector(icu::UnicodeString &text, const icu::UnicodeString &pattern,
                    XForwardCharacterIterator &src)
        : text_(text), pattern_(pattern), src_(src) {
        p_ = pattern_.first32();
        d_ = src_.next32PostInc();
    }
    NumberCollector(const NumberCollector &) = delete;
    NumberCollector &operator=(const NumberCollector &) = delete;

    UChar32 d() const { return d_; }
    UChar32 p() const { return p_; }
    void copy() {
        text_.append(d_);
        d_ = src_.next32PostInc();
    }
    void advance() { p_ = pattern_.next32(); }
    // Hands back the first input character that is not part of the number.
    void give_back() { src_.unget(d_); }
    void literal_run() {
        while (d_ != kDone && p_ != kDone && d_ == p_) {
            copy();
            advance();
        }
    }
    void digit_run() {
        if (!is_input_digit(d_) || !is_pattern_digit(p_)) return;
        while (is_input_digit(d_))
            copy();
        while (is_pattern_digit(p_))
            advance();
    }

  private:
    icu::UnicodeString &text_;
    icu::StringCharacterIterator pattern_;
    XForwardCharacterIterator &src_;
    UChar32 p_;
    UChar32 d_;
};

bool is_e(UChar32 c) {
    return c == 'e' || c == 'E';
}

}  // namespace

void fmt_collect_number(icu::UnicodeString &text, const icu::DecimalFormat &formatter,
                        XForwardCharacterIterator &src, UChar32 decimal_separator) {
    icu::UnicodeString pattern;
    formatter.toPattern(pattern);
    NumberCollector n(text, pattern, src);
    if (!is_input_digit(n.d())) {
        n.literal_run();
        if (n.d() == '-') n.copy();
    }
    n.digit_run();
    if (n.d() != kDone && n.d() == decimal_separator && n.p() == '.') {
        n.copy();
        n.advance();
    }
    n.digit_run();
    if (is_e(n.d()) && is_e(n.p())) {
        n.copy();
        n.advance();
        if (n.p() == '+') n.advance();
        if (n.d() == '+' || n.d() == '-') n.copy();
        n.digit_run();
    }
    n.literal_run();
    n.give_back();
}

Step scan_integer_digits(ScanState &state, const Directive &d, int base) {
    XForwardCharacterIterator &src = state.src;
    src.unget(state.lookahead);
    src.setMark();
    UChar32 c = src.next32PostInc();
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = src.next32PostInc();
    int digits = 0;
    if (base == 0) {
        // %i and %p: a leading 0 selects octal, 0x hexadecimal; anything
        // else is read by the number parser, sign included.
        if (c != '0') return parse_integer_at_mark(state, d);
        base = 8;
        digits = 1;
        c = src.next32PostInc();
        if (c == 'x' || c == 'X') {
            base = 16;
            c = src.next32PostInc();
        }
    }
    uint64_t value = 0;  // wraps silently past 64 bits
    for (; c < 0x80 && digit_value(c) < base; c = src.next32PostInc(), ++digits)
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit_value(c));
    src.unget(c);
    if (digits == 0) {
        src.resetToMark();
        return Step::kFinish;
    }
    if (!d.suppress) {
        ++state.count;
        store_integer(state.args, d, static_cast<int64_t>(negative ? 0 - value : value));
    }
    return Step::kNext;
}

Step scan_parsed_integer(ScanState &state, const Directive &d) {
    state.src.unget(state.lookahead);
    state.src.setMark();
    return parse_integer_at_mark(state, d);
}

Step scan_parsed_float(ScanState &state, const Directive &d) {
    state.src.unget(state.lookahead);
    state.src.setMark();
    if (!ensure_formatter(state, false)) return Step::kFinish;
    configure(*state.formatter, false);
    icu::Formattable result;
    if (!parse_number(state, result)) return Step::kFinish;
    if (!d.suppress) {
        UErrorCode status = U_ZERO_ERROR;
        ++state.count;
        store_float(state.args, d, result.getDouble(status));
    }
    return Step::kNext;
}

}  // namespace mbkit::fmtio
