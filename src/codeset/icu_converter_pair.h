// Two ICU converters opened for one conversion, from a source codeset to a
// target codeset through UTF-16.
#pragma once

#include <unicode/ucnv.h>

#include <cstddef>

#include "codeset/engine_paths.h"

namespace mbkit::codeset::icu {

// The routine that opens a converter by name; ucnv_open unless a test has
// replaced it to simulate a converter that does not open.
using OpenConverterFn = UConverter *(*)(const char *name, UErrorCode *status);
OpenConverterFn &open_converter_routine();

struct PairOptions {
    bool close_shift_state;  // end a stateful (ISO-2022) target in its initial state
    bool utf8_target;        // keep combining marks with their base when cutting
};

class ConverterPair {
  public:
    // Opens both converters; ok() tells whether both opened. An open fails
    // only when ICU reports a failure (a warning such as an ambiguous alias
    // is not one).
    ConverterPair(const char *from_name, const char *to_name, PairOptions options);
    ~ConverterPair();
    ConverterPair(const ConverterPair &) = delete;
    ConverterPair &operator=(const ConverterPair &) = delete;

    bool ok() const { return from_ != nullptr && to_ != nullptr; }

    // Converts the n bytes at src into out (room cap >= 1, terminator
    // included) and terminates it. Illegal input and characters the target
    // cannot represent become the target's substitution character. An
    // incomplete character at the end of src produces no output here; it is
    // kept in the source converter, so a following call continues it. Output
    // that does not fit is cut in front of a whole code point (a whole
    // character for a UTF-8 target).
    Converted convert(const char *src, std::size_t n, char *out, std::size_t cap);

  private:
    Converted convert_by_code_point(const char *src, std::size_t n, char *out, std::size_t cap);

    UConverter *from_ = nullptr;
    UConverter *to_ = nullptr;
    PairOptions options_;
};

}  // namespace mbkit::codeset::icu
