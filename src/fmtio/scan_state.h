// What the scan engine's conversions share during one call.
#pragma once

#include <unicode/decimfmt.h>
#include <unicode/unistr.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <memory>

#include "fmtio/number_cache.h"
#include "fmtio/scan_source.h"

namespace mbkit::fmtio {

inline constexpr int32_t kNoWidth = INT32_MAX;

// The variable arguments of the call, read in order.
struct ScanArgs {
    va_list ap;
};

// One parsed conversion directive.
struct Directive {
    bool suppress = false;     // '*': read the input, store nothing, count nothing
    int32_t width = kNoWidth;  // limits the string conversions only, in bytes
    char length = 0;           // 'h', 'l', 'L' or 0
    UChar32 letter = 0;        // the conversion letter, or U_SENTINEL at the end of the format
    bool negated_set = false;  // '[^...]'
};

// Whether the scan goes on with the next format element or finishes here.
enum class Step { kNext, kFinish };

struct ScanState {
    ScanState(XForwardCharacterIterator &source, va_list ap) : src(source) { va_copy(args.ap, ap); }
    ~ScanState() { va_end(args.ap); }
    ScanState(const ScanState &) = delete;
    ScanState &operator=(const ScanState &) = delete;

    XForwardCharacterIterator &src;
    ScanArgs args;
    int32_t count = 0;
    int32_t start_position = 0;
    UChar32 lookahead = kDone;
    // This thread's kept number formatters for the default locale, looked up
    // on the first conversion that needs one and used for the rest of the call.
    LocaleNumbers *numbers = nullptr;
    std::unique_ptr<LocaleNumbers> own_numbers;  // only at thread exit
    bool numbers_resolved = false;
    UChar32 decimal_separator = kDone;
    // The members of the current '[' conversion.
    icu::UnicodeString set;
};

// Conversions, each starting with the lookahead in state.lookahead (input
// whitespace already skipped where the letter asks for it).
Step scan_integer_digits(ScanState &state, const Directive &d, int base);
Step scan_parsed_integer(ScanState &state, const Directive &d);
Step scan_parsed_float(ScanState &state, const Directive &d);
Step scan_characters(ScanState &state, const Directive &d);

// Storing through the next argument, with the argument's C type.
void store_integer(ScanArgs &args, const Directive &d, int64_t value);
void store_float(ScanArgs &args, const Directive &d, double value);

}  // namespace mbkit::fmtio
