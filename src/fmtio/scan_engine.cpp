// The scan engine's main loop: format elements, directives and dispatch.
#include "fmtio/scan_engine.h"

#include <unicode/uchar.h>
#include <unicode/uiter.h>

#include <climits>
#include <cstring>
#include <new>

#include "fmtio/char_class.h"
#include "fmtio/scan_state.h"

namespace mbkit::fmtio {

namespace {

// The format, one code point at a time; U_SENTINEL at its end. An ASCII
// format is read byte by byte, anything else through ICU's UTF-8 iterator.
class FormatReader {
  public:
    // Only the first byte from 0x80 up sets up it_. For a pure ASCII format it_ stays
    // uninitialised, so next() must test ascii_ before touching it.
    explicit FormatReader(const char *format) : p_(format) {
        // Capped at INT32_MAX so that the length fits the int32_t that uiter_setUTF8 takes.
        const int32_t length = static_cast<int32_t>(strnlen(format, INT32_MAX));
        end_ = format + length;
        for (const char *q = format; q < end_; ++q) {
            if (static_cast<unsigned char>(*q) >= 0x80) {
                ascii_ = false;
                uiter_setUTF8(&it_, format, length);
                break;
            }
        }
    }
    UChar32 next() {
        if (!ascii_) return uiter_next32(&it_);
        return p_ < end_ ? static_cast<unsigned char>(*p_++) : U_SENTINEL;
    }

  private:
    const char *p_;
    const char *end_;
    bool ascii_ = true;
    UCharIterator it_;
};

// Takes a character already read and returns the first one that is not whitespace, or kDone. The
// source is left just after the returned character, so the caller must use it or unget it.
UChar32 skip_input_space(XForwardCharacterIterator &src, UChar32 c) {
    return with_source(src, [c](auto &source) mutable {
        while (c != kDone && is_space(c))
            c = source.next32PostInc();
        return c;
    });
}

// The members of a '[' set up to its closing ']'; a ']' first is a member.
bool read_set(FormatReader &format, Directive &d, icu::UnicodeString &set) {
    // The set lives in ScanState and is reused, so members of an earlier '[' directive must go
    // first.
    set.remove();
    UChar32 c = format.next();
    if (c == '^') {
        d.negated_set = true;
        c = format.next();
    }
    // "[]ab]" gives the members "]ab", and "[^]a]" gives "]a" negated.
    if (c == ']') {
        set.append(c);
        c = format.next();
    }
    while (c != U_SENTINEL && c != ']') {
        set.append(c);
        c = format.next();
    }
    return c == ']';
}

// Reads '*', the width, the length modifier and the letter after a '%'.
// False when the format ends inside a '[' set.
bool read_directive(FormatReader &format, Directive &d, icu::UnicodeString &set) {
    UChar32 c = format.next();
    if (c == '*') {
        d.suppress = true;
        c = format.next();
    }
    if (c != U_SENTINEL && is_digit(c)) {
        int64_t width = 0;
        for (; c != U_SENTINEL && is_digit(c); c = format.next()) {
            width = width * 10 + decimal_digit_value(c);
            // Clamping after each digit keeps the next multiplication far inside int64_t, however
            // many digits the format has.
            if (width > kNoWidth) width = kNoWidth;
        }
        d.width = static_cast<int32_t>(width);
    }
    if (c == 'h' || c == 'l' || c == 'L') {
        d.length = static_cast<char>(c);
        c = format.next();
    }
    // A format that ends right after '%' leaves U_SENTINEL here and still returns true; convert()
    // then finishes the scan.
    d.letter = c;
    return c != '[' || read_set(format, d, set);
}

Step scan_count(ScanState &state, const Directive &d) {
    // The lookahead has been read but not used, so it goes back before the position is taken. With
    // input "ab" and format "a%n" the position drops from 2 to 1, and 1 is stored.
    state.src.unget(state.lookahead);
    if (!d.suppress) store_integer(state.args, d, state.src.getPosition() - state.start_position);
    return Step::kNext;
}

Step scan_percent(ScanState &state, const Directive &d) {
    if (state.lookahead != '%') {
        state.src.unget(state.lookahead);
        return Step::kFinish;
    }
    if (!d.suppress) ++state.count;
    return Step::kNext;
}

Step convert(ScanState &state, const Directive &d) {
    // %c and %[ can match whitespace themselves, and %n must not count whitespace that no
    // directive asked to skip.
    if (d.letter != 'c' && d.letter != '[' && d.letter != 'n' && d.letter != U_SENTINEL)
        state.lookahead = skip_input_space(state.src, state.lookahead);
    switch (d.letter) {
        case 'd':
        case 'u':
            return scan_parsed_integer(state, d);
        case 'i':
        case 'p':
            // Base 0 lets the input's prefix decide: "017" is read as octal 15, "0x1F" as 31, and
            // "42" goes to the number parser.
            return scan_integer_digits(state, d, 0);
        case 'o':
            return scan_integer_digits(state, d, 8);
        case 'x':
            return scan_integer_digits(state, d, 16);
        case 'e':
        case 'f':
        case 'g':
            return scan_parsed_float(state, d);
        case 's':
        case 'c':
        case '[':
            return scan_characters(state, d);
        case 'n':
            return scan_count(state, d);
        case '%':
            return scan_percent(state, d);
        default:
            state.src.unget(state.lookahead);
            return Step::kFinish;
    }
}

// Each format element starts by reading one character into state.lookahead. Whoever handles the
// element either consumes it or ungets it, so none is held over to the next element.
void run(ScanState &state, const char *format_text) {
    FormatReader format(format_text);
    XForwardCharacterIterator &src = state.src;
    state.start_position = src.getPosition();
    for (UChar32 f = format.next(); f != U_SENTINEL; f = format.next()) {
        if (is_space(f)) {
            state.lookahead = skip_input_space(src, src.next32PostInc());
            // A run of format whitespace acts as one. The loop stops on the element after it,
            // which is handled below in this same pass with the lookahead already read.
            do
                f = format.next();
            while (f != U_SENTINEL && is_space(f));
            if (f == U_SENTINEL) {
                src.unget(state.lookahead);
                return;
            }
        } else {
            state.lookahead = src.next32PostInc();
        }
        if (f != '%') {
            // The two ends differ: the format ends with U_SENTINEL, the input with kDone (0xFFFF).
            // Without the kDone test, a U+FFFF in the format would match the end of input.
            if (state.lookahead == kDone || state.lookahead != f) {
                src.unget(state.lookahead);
                return;
            }
            continue;
        }
        Directive d;
        if (!read_directive(format, d, state.set)) {
            src.unget(state.lookahead);
            return;
        }
        // No unget here, as the conversion has already dealt with the lookahead.
        if (convert(state, d) == Step::kFinish) return;
    }
}

}  // namespace

int fmt_scan(XForwardCharacterIterator &src, const char *format, va_list ap) {
    if (format == nullptr) return 0;
    // Built outside the try block so that count survives an exception.
    ScanState state(src, ap);
    try {
        run(state, format);
    } catch (...) {
        // Out of memory while buffering input: what was assigned stays assigned.
    }
    return state.count;
}

}  // namespace mbkit::fmtio
