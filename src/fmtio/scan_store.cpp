// Storing converted values through the caller's arguments.
//
// Arguments are read with their C types: %hd a short, %d an int, %ld a long,
// %p a pointer, %f a float, %lf a double, %Lf a long double. Integers are
// narrowed to 32 bits (16 for 'h') first; a long receives the 32-bit value
// sign-extended for %ld and %li and zero-extended for %lu, %lo and %lx.
// A null argument pointer stores nothing.
#include <cfloat>
#include <cstdint>
#include <limits>

#include "fmtio/scan_state.h"

namespace mbkit::fmtio {

namespace {

template <typename T>
void store_through(ScanArgs &args, T value) {
    T *target = va_arg(args.ap, T *);
    if (target != nullptr) *target = value;
}

bool is_signed_conversion(UChar32 letter) {
    return letter == 'd' || letter == 'i' || letter == 'n';
}

// Values beyond the float range become infinities (IEEE rounding) rather
// than an undefined conversion.
float to_float(double value) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (value > FLT_MAX) return kInf;
    if (value < -FLT_MAX) return -kInf;
    return static_cast<float>(value);
}

}  // namespace

void store_integer(ScanArgs &args, const Directive &d, int64_t value) {
    if (d.letter == 'p') {
        store_through<void *>(args, reinterpret_cast<void *>(static_cast<uintptr_t>(value)));
        return;
    }
    const auto low = static_cast<int32_t>(value);
    switch (d.length) {
        case 'h':
            store_through<short>(args, static_cast<short>(value));
            return;
        case 'l':
            store_through<long>(args, is_signed_conversion(d.letter)
                                          ? static_cast<long>(low)
                                          : static_cast<long>(static_cast<uint32_t>(low)));
            return;
        default:
            store_through<int>(args, low);
            return;
    }
}

void store_float(ScanArgs &args, const Directive &d, double value) {
    switch (d.length) {
        case 'l':
            store_through<double>(args, value);
            return;
        case 'L':
            store_through<long double>(args, value);
            return;
        default:
            store_through<float>(args, to_float(value));
            return;
    }
}

}  // namespace mbkit::fmtio
