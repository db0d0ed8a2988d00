// Parsing of one conversion directive: flags, width, precision, length
// modifier, conversion letter; then the argument fetch and the rendering.
#include <climits>
#include <cstring>

#include "fmtio/print_number_formatter.h"
#include "fmtio/print_spec.h"

namespace mbkit::fmtio {

namespace {

// Turns the text after a '%' into a filled fmt_spec. The small readers share one pointer and each
// moves it past what it accepts, so they must run in the order of the directive's grammar. What
// they find goes into the record or into SpecOptions, and convert then fetches the value and hands
// both to the renderer for its family. Arguments are taken from the shared cursor in the order
// width, precision, value.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A run of decimal digits, saturating at INT32_MAX.
int32_t read_digits(const char *&p) {
    int64_t value = 0;
    while (is_digit(*p)) {
        value = value * 10 + (*p - '0');
        // Clamping at each digit keeps the next multiplication far inside 64 bits, while the loop
        // still consumes the whole run: 99999999999 is clamped at its tenth digit and again at its
        // eleventh, giving 2147483647. Without digits the result is 0.
        if (value > INT32_MAX) value = INT32_MAX;
        ++p;
    }
    return static_cast<int32_t>(value);
}

// The flag characters ' ', '!', '#', '\'', '+', '-' and '0', as bits over
// the bytes 0x20 to 0x3F.
constexpr uint64_t kFlagBits = (1ULL << (' ' - 0x20)) | (1ULL << ('!' - 0x20)) |
                               (1ULL << ('#' - 0x20)) | (1ULL << ('\'' - 0x20)) |
                               (1ULL << ('+' - 0x20)) | (1ULL << ('-' - 0x20)) |
                               (1ULL << ('0' - 0x20));

bool is_flag(char c) {
    // The subtraction is unsigned, so bytes below 0x20, the terminating NUL among them, wrap to
    // large offsets and fail the range test, which also keeps the shift valid. '-' is 0x2D, so it
    // tests bit 13.
    auto offset = static_cast<unsigned char>(c) - 0x20u;
    return offset < 32 && ((kFlagBits >> offset) & 1) != 0;
}

void read_flags(const char *&p, fmt_spec &spec, SpecOptions &options) {
    for (; is_flag(*p); ++p) {
        switch (*p) {
            case ' ':
                // A space never replaces an earlier '+', and '+' overwrites a space, so '+' wins
                // in either order.
                if (options.sign == 0) options.sign = ' ';
                break;
            case '!':
                spec.flags |= kSpecSuppress;
                break;
            case '#':
                spec.flags |= kSpecAlternate;
                break;
            case '\'':
                options.quote = true;
                break;
            case '+':
                options.sign = '+';
                break;
            case '-':
                options.left = true;
                break;
            case '0':
                options.zero_pad = true;
                break;
            default:
                return;
        }
    }
}

void read_width(const char *&p, fmt_spec &spec, SpecOptions &options, ArgCursor &args) {
    if (*p != '*') {
        spec.width = read_digits(p);
        return;
    }
    ++p;
    int value = va_arg(args.ap, int);
    if (value < 0) {
        options.left = true;
        // Negating INT_MIN would overflow, so it becomes INT_MAX. An argument of -8 gives left
        // alignment and width 8.
        value = value == INT_MIN ? INT_MAX : -value;
    }
    spec.width = value;
}

void read_precision(const char *&p, fmt_spec &spec, ArgCursor &args) {
    if (*p != '.') return;
    ++p;
    if (*p == '*') {
        ++p;
        int value = va_arg(args.ap, int);
        // A negative argument becomes 0, not the -1 that means no precision, so a floating-point
        // conversion prints no fraction digits instead of up to six.
        spec.precision = value < 0 ? 0 : value;
    } else if (*p == '-') {
        ++p;
        (void)read_digits(p);
        spec.precision = 0;
    } else {
        spec.precision = read_digits(p);
    }
}

void read_length_modifier(const char *&p, fmt_spec &spec) {
    if (*p == 'h') {
        spec.length_modifier = kModH;
        ++p;
    } else if (*p == 'l') {
        ++p;
        spec.length_modifier = kModL;
        if (*p == 'l') {
            spec.length_modifier = kModLL;
            ++p;
        }
    }
}

void reset(fmt_spec &spec) {
    spec.conversion = 0;
    spec.left_pad_count = spec.open_count = spec.zero_fill_count = 0;
    spec.close_count = spec.right_pad_count = 0;
    spec.precision = -1;
    spec.width = 0;
    spec.length_modifier = kModNone;
    spec.flags = 0;
    // The body starts out empty, pointing at the NUL set below at the end of text; write_digits
    // later fills the digits backwards from that same position.
    spec.body = spec.text + kTextCapacity;
    spec.body_length = 0;
    spec.base = 10;
    spec.left_pad_char = spec.right_pad_char = ' ';
    spec.zero_fill_char = '0';
    spec.open_char = 0;
    spec.close_char = '\'';
    spec.prefix[0] = 0;
    spec.text[kTextCapacity] = 0;
}

// Fetches the arguments of the conversion letter and renders them, or only
// fetches them under the suppress flag.
void convert(fmt_spec &spec, const SpecOptions &options, FormatterSlot &formatter,
             ArgCursor &args) {
    // Suppression skips only the rendering. The argument is still fetched, so later directives
    // read the right ones.
    const bool suppressed = (spec.flags & kSpecSuppress) != 0;
    switch (spec.conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'p': {
            int64_t value = fetch_integer(spec, args);
            if (!suppressed) render_integer(spec, options, value);
            return;
        }
        case 'c': {
            int value = va_arg(args.ap, int);
            spec.text[0] = static_cast<char>(value);
            spec.text[1] = 0;
            if (!suppressed) render_string(spec, options, spec.text);
            return;
        }
        case '%':
            spec.text[0] = '%';
            spec.text[1] = 0;
            if (!suppressed) render_string(spec, options, spec.text);
            return;
        case 's': {
            const char *text = va_arg(args.ap, const char *);
            if (!suppressed) render_string(spec, options, text);
            return;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G': {
            double value = va_arg(args.ap, double);
            if (!suppressed) render_float(spec, options, formatter, value);
            return;
        }
        default:
            // 'n' is stored by the engine; any other letter takes no argument.
            return;
    }
}

}  // namespace

// For "%-8.3lld" with 42, the readers yield left alignment, width 8, precision 3 and kModLL;
// render_integer adds one zero and five spaces on the right, and the result is 8 bytes consumed.
int fmt_parse_spec(fmt_spec &spec, FormatterSlot &formatter, const char *spec_text,
                   ArgCursor &args) {
    reset(spec);
    SpecOptions options;
    const char *p = spec_text + 1;
    // Flags come before the width so that a leading '0' is taken as a flag: "%05d" means zero
    // padding and width 5.
    read_flags(p, spec, options);
    read_width(p, spec, options, args);
    read_precision(p, spec, args);
    read_length_modifier(p, spec);
    spec.conversion = *p;
    // The NUL is not stepped over, so the caller finds the end of the format again: "%5" returns 2
    // with conversion 0.
    if (*p != 0) {
        ++p;
        convert(spec, options, formatter, args);
    }
    return static_cast<int>(p - spec_text);
}

}  // namespace mbkit::fmtio
