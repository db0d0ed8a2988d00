// Integer conversions (d i u o x X p): fetch with the argument's C type,
// narrow to the modifier's width, write the digits backwards into the
// record's text buffer and lay out sign, prefix, zero fill and padding.
#include "fmtio/print_spec.h"

namespace mbkit::fmtio {

namespace {

constexpr char kLowerDigits[] = "0123456789abcdef";
constexpr char kUpperDigits[] = "0123456789ABCDEF";

bool is_signed_conversion(char c) {
    return c == 'd' || c == 'i';
}

uint32_t base_of(char c) {
    switch (c) {
        case 'o':
            return 8;
        case 'x':
        case 'X':
        case 'p':
            return 16;
        default:
            return 10;
    }
}

// The magnitude of the value, masked to the modifier's width. A pointer is
// always 64 bits wide.
uint64_t magnitude_of(const fmt_spec &spec, int64_t value, bool negative) {
    uint64_t magnitude =
        negative ? 0ULL - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (spec.conversion == 'p' || spec.length_modifier == kModLL) return magnitude;
    if (spec.length_modifier == kModH) return magnitude & 0xFFFFu;
    return magnitude & 0xFFFFFFFFu;
}

// Writes the digits least significant first, ending before p; returns the
// first digit. The base is a constant so the division becomes a multiply.
template <unsigned Base>
char *digits_backwards(char *p, uint64_t magnitude, const char *digits) {
    do {
        *--p = digits[magnitude % Base];
        magnitude /= Base;
    } while (magnitude != 0);
    return p;
}

// Writes the digits into the record's text buffer, ending at its terminating
// byte; returns the digit count.
int write_digits(fmt_spec &spec, uint64_t magnitude) {
    const char *digits = spec.conversion == 'X' ? kUpperDigits : kLowerDigits;
    char *end = spec.text + kTextCapacity;
    char *p;
    switch (spec.base) {
        case 8:
            p = digits_backwards<8>(end, magnitude, digits);
            break;
        case 16:
            p = digits_backwards<16>(end, magnitude, digits);
            break;
        default:
            p = digits_backwards<10>(end, magnitude, digits);
            break;
    }
    spec.body = p;
    spec.body_length = static_cast<int32_t>(end - p);
    return spec.body_length;
}

void set_prefix(fmt_spec &spec, const char *prefix) {
    spec.prefix[0] = prefix[0];
    spec.prefix[1] = prefix[1];
    spec.prefix[2] = 0;
}

}  // namespace

int64_t fetch_integer(const fmt_spec &spec, ArgCursor &args) {
    if (spec.conversion == 'p') {
        return static_cast<int64_t>(reinterpret_cast<uintptr_t>(va_arg(args.ap, void *)));
    }
    switch (spec.length_modifier) {
        case kModLL:
            return va_arg(args.ap, long long);
        case kModH:
            return static_cast<int16_t>(va_arg(args.ap, int));
        case kModL:
            return static_cast<int32_t>(va_arg(args.ap, long));
        default:
            return va_arg(args.ap, int);
    }
}

void render_integer(fmt_spec &spec, const SpecOptions &options, int64_t value) {
    const char c = spec.conversion;
    const bool negative = is_signed_conversion(c) && value < 0;
    spec.base = base_of(c);
    int64_t field = write_digits(spec, magnitude_of(spec, value, negative));

    char sign = options.sign;
    if (c == 'p') {
        set_prefix(spec, "0x");
        sign = 0;
    } else if (spec.base == 16 && (spec.flags & kSpecAlternate)) {
        set_prefix(spec, c == 'X' ? "0X" : "0x");
        sign = 0;
    }

    if (spec.precision > field) {
        spec.zero_fill_count = segment_count(spec.precision - field);
        field += spec.zero_fill_count;
    }
    if (negative) sign = '-';
    if (sign != 0) {
        spec.open_char = sign;
        spec.open_count = 1;
        ++field;
    }
    if (spec.prefix[0] != 0) field += 2;

    if (field >= spec.width) return;
    int64_t pad = spec.width - field;
    if (options.zero_pad && !options.left) {
        spec.zero_fill_count = segment_count(spec.zero_fill_count + pad);
    } else if (options.left) {
        spec.right_pad_count = segment_count(pad);
    } else {
        spec.left_pad_count = segment_count(pad);
    }
}

}  // namespace mbkit::fmtio
