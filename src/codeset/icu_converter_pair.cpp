// Two ICU converters for one conversion: a fast path through ucnv_convertEx
// and, when the output does not fit, a code point at a time walk that cuts
// in front of a whole character.
#include "codeset/icu_converter_pair.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cctype>
#include <cstring>

namespace mbkit::codeset::icu {

namespace {

// The UTF-16 pivot between the two converters, on the stack of each call.
constexpr std::size_t kPivotUnits = 1024;

// Room for the bytes of one code point, an escape sequence included, and for
// the sequence that returns a stateful target to its initial state.
constexpr std::size_t kUnitRoom = 32;
constexpr std::size_t kClosingRoom = 16;

UConverter *open_or_null(const char *name) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter *cnv = open_converter_routine()(name, &status);
    if (U_FAILURE(status)) {
        if (cnv != nullptr) ucnv_close(cnv);
        return nullptr;
    }
    return cnv;
}

// The bytes that end cnv's text in its initial state, produced on a copy so
// that cnv itself is unchanged.
std::size_t closing_sequence(const UConverter *cnv, char (&out)[kClosingRoom]) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter *copy = ucnv_clone(cnv, &status);
    if (U_FAILURE(status) || copy == nullptr) return 0;
    char *t = out;
    const UChar *none = nullptr;
    ucnv_fromUnicode(copy, &t, out + kClosingRoom, &none, none, nullptr, true, &status);
    ucnv_close(copy);
    return U_FAILURE(status) ? 0 : static_cast<std::size_t>(t - out);
}

bool starts_own_character(UChar32 previous) {
    return previous >= 0 && previous < 0x80 &&
           (std::ispunct(static_cast<int>(previous)) || std::iscntrl(static_cast<int>(previous)));
}

// Output built one code point at a time under a byte limit.
class WholeCharacterWriter {
  public:
    WholeCharacterWriter(UConverter *to, char *out, std::size_t cap, PairOptions options)
        : to_(to), out_(out), room_(cap - 1), options_(options) {}

    // Converts one code point (one or two UTF-16 units); false when its
    // bytes, with the closing sequence the target then needs, do not fit.
    bool put(const UChar *units, int32_t count) {
        char bytes[kUnitRoom];
        char *t = bytes;
        const UChar *u = units;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(to_, &t, bytes + kUnitRoom, &u, units + count, nullptr, false, &status);
        std::size_t produced = static_cast<std::size_t>(t - bytes);
        char closing[kClosingRoom];
        std::size_t closing_len = options_.close_shift_state ? closing_sequence(to_, closing) : 0;
        UChar32 c = count == 2 ? U16_GET_SUPPLEMENTARY(units[0], units[1]) : units[0];
        if (used_ + produced + closing_len > room_) {
            drop_marks_of_cut_character(c);
            return false;
        }
        std::memcpy(out_ + used_, bytes, produced);
        used_ += produced;
        std::memcpy(closing_, closing, closing_len);
        closing_len_ = closing_len;
        previous_ = c;
        return true;
    }

    std::size_t finish() {
        std::memcpy(out_ + used_, closing_, closing_len_);
        used_ += closing_len_;
        out_[used_] = '\0';
        return used_;
    }

  private:
    // A combining mark that does not fit belongs to the character before it
    // in UTF-8: cut in front of that character instead.
    void drop_marks_of_cut_character(UChar32 c) {
        if (!options_.utf8_target || used_ == 0 || u_getCombiningClass(c) == 0 ||
            starts_own_character(previous_))
            return;
        Step all = step_utf8(out_, used_, kNoBound);
        if (all.bytes != used_ || all.chars == 0) return;
        used_ = step_utf8(out_, used_, all.chars - 1).bytes;
    }

    UConverter *to_;
    char *out_;
    std::size_t room_;
    std::size_t used_ = 0;
    char closing_[kClosingRoom] = {};
    std::size_t closing_len_ = 0;
    UChar32 previous_ = -1;
    PairOptions options_;
};

}  // namespace

OpenConverterFn &open_converter_routine() {
    static OpenConverterFn routine = ucnv_open;
    return routine;
}

ConverterPair::ConverterPair(const char *from_name, const char *to_name, PairOptions options)
    : options_(options) {
    from_ = open_or_null(from_name);
    if (from_ != nullptr) to_ = open_or_null(to_name);
}

ConverterPair::~ConverterPair() {
    if (to_ != nullptr) ucnv_close(to_);
    if (from_ != nullptr) ucnv_close(from_);
}

// flush is false: an incomplete character at the very end stays in the
// source converter and produces no output.
Converted ConverterPair::convert(const char *src, std::size_t n, char *out, std::size_t cap) {
    char *target = out;
    const char *source = src;
    UChar pivot[kPivotUnits];
    UChar *pivot_source = pivot;
    UChar *pivot_target = pivot;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(to_, from_, &target, out + cap - 1, &source, src + n, pivot, &pivot_source,
                   &pivot_target, pivot + kPivotUnits, false, false, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) return convert_by_code_point(src, n, out, cap);
    std::size_t used = static_cast<std::size_t>(target - out);
    if (options_.close_shift_state) {
        char closing[kClosingRoom];
        std::size_t len = closing_sequence(to_, closing);
        if (used + len + 1 > cap) return convert_by_code_point(src, n, out, cap);
        std::memcpy(out + used, closing, len);
        used += len;
    }
    out[used] = '\0';
    return {used, true};
}

// Starts again from the initial states and converts one code point at a
// time, so that the output stops in front of the first one that does not fit.
Converted ConverterPair::convert_by_code_point(const char *src, std::size_t n, char *out,
                                               std::size_t cap) {
    ucnv_resetToUnicode(from_);
    ucnv_resetFromUnicode(to_);
    WholeCharacterWriter writer(to_, out, cap, options_);
    UChar units[kPivotUnits];
    std::size_t held = 0;  // a lead surrogate carried into the next round
    const char *source = src;
    const char *limit = src + n;
    for (;;) {
        UChar *t = units + held;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(from_, &t, units + kPivotUnits, &source, limit, nullptr, false, &status);
        bool more = status == U_BUFFER_OVERFLOW_ERROR;
        std::size_t count = static_cast<std::size_t>(t - units);
        std::size_t i = 0;
        while (i < count) {
            int32_t len = 1;
            if (U16_IS_LEAD(units[i])) {
                if (i + 1 == count && more) break;
                if (i + 1 < count && U16_IS_TRAIL(units[i + 1])) len = 2;
            }
            if (!writer.put(units + i, len)) return {writer.finish(), false};
            i += static_cast<std::size_t>(len);
        }
        held = count - i;
        if (held != 0) units[0] = units[i];
        if (!more) break;
    }
    return {writer.finish(), true};
}

}  // namespace mbkit::codeset::icu
