// Numeric conversions of the scan engine: the digit-table path for octal and
// hexadecimal input, and the ICU number-parser path for decimal and
// floating-point input.
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/schriter.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "fmtio/number_cache.h"
#include "fmtio/plain_number.h"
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

static_assert(kNoSeparator == kDone);

// The parse formatter for ICU's default locale (this thread's kept one,
// configured to parse integers only or not, grouping off: as a formatter
// created for the call and configured so), and the decimal separator it
// writes (the locale's symbol; reading it off a formatted 0.25 gives the
// same unit at several times the cost, and a wrong one where the locale's
// digits are not ASCII).
icu::DecimalFormat *formatter(ScanState &state, bool integer_only) {
    if (!state.numbers_resolved) {
        state.numbers_resolved = true;
        state.numbers = thread_locale_numbers();
        if (state.numbers != nullptr) state.decimal_separator = state.numbers->decimal_separator();
    }
    return state.numbers != nullptr ? state.numbers->parse_formatter(integer_only) : nullptr;
}

// Reads code points until they make up `units` UTF-16 units.
void consume_units(XForwardCharacterIterator &src, int32_t units) {
    while (units > 0) {
        UChar32 c = src.next32PostInc();
        if (c == kDone) return;
        units -= U16_LENGTH(c);
    }
}

struct ParsedNumber {
    int64_t integer = 0;
    double real = 0;
};

// ICU's parse of the collected text; the units it consumed, 0 on failure.
int32_t parse_collected(ScanState &state, const icu::UnicodeString &text, bool integer_only,
                        ParsedNumber &out) {
    PlainNumber plain;
    if (state.numbers->plain_digits_parse() &&
        read_plain_number(text, integer_only, state.decimal_separator, plain)) {
        out.integer = plain.integer;
        out.real = plain.real;
        return text.length();
    }
    icu::Formattable result;
    icu::ParsePosition position(0);
    state.numbers->parse_formatter(integer_only)->parse(text, result, position);
    UErrorCode status = U_ZERO_ERROR;
    if (integer_only) {
        out.integer = result.getInt64(status);
    } else {
        out.real = result.getDouble(status);
    }
    return position.getIndex();
}

// Collects the number at the mark and parses it. The source ends up after
// exactly the text the parser accepted, or at the mark when it accepted none.
bool parse_number(ScanState &state, bool integer_only, ParsedNumber &result) {
    UChar stack_units[64];
    icu::UnicodeString text(stack_units, 0, 64);
    fmt_collect_number(text, state.numbers->parse_pattern(integer_only), state.src,
                       state.decimal_separator);
    const int32_t units = parse_collected(state, text, integer_only, result);
    state.src.resetToMark();
    if (units == 0) return false;
    consume_units(state.src, units);
    return true;
}

// The integer path of the number parser; the mark is before the sign.
Step parse_integer_at_mark(ScanState &state, const Directive &d) {
    if (formatter(state, true) == nullptr) {
        state.src.resetToMark();
        return Step::kFinish;
    }
    state.src.resetToMark();
    ParsedNumber result;
    if (!parse_number(state, true, result)) return Step::kFinish;
    if (!d.suppress) {
        ++state.count;
        store_integer(state.args, d, result.integer);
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

void fmt_collect_number(icu::UnicodeString &text, const icu::UnicodeString &pattern,
                        XForwardCharacterIterator &src, UChar32 decimal_separator) {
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
    if (formatter(state, false) == nullptr) return Step::kFinish;
    ParsedNumber result;
    if (!parse_number(state, false, result)) return Step::kFinish;
    if (!d.suppress) {
        ++state.count;
        store_float(state.args, d, result.real);
    }
    return Step::kNext;
}

}  // namespace mbkit::fmtio
