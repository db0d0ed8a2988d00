// A streaming conversion through two ICU converters that reports where the
// input stops being convertible: a byte sequence that is not a character of
// the source, a character cut off by the end of the input, or a character
// without a form in the target (ICU's substitution is never taken silently).
#pragma once

#include <unicode/ucnv.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/icu_converter.h"

namespace mbkit::tool {

struct Problem {
    enum Kind { kInvalid, kIncomplete, kUnmappable } kind = kInvalid;
    uint64_t offset = 0;     // byte offset of the sequence in the input
    uint64_t line = 1;       // line of the input it stands on, from 1
    UChar32 code_point = 0;  // the character, for kUnmappable
    std::string bytes;       // the offending bytes, for kInvalid and kIncomplete
};

struct ProblemLog {
    uint64_t count = 0;
    bool any = false;
    Problem first;
};

class IcuTranscoder {
  public:
    // kStop ends the conversion at the first problem; kSubstitute replaces
    // each problem with the converters' substitution and counts it.
    enum class Mode { kStop, kSubstitute };

    // fallback: the target may use ICU's fallback mappings (the library's
    // arithmetic Japanese conversions map half-width katakana to full-width
    // ones in the same way).
    IcuTranscoder(const char *from, const char *to, Mode mode, bool fallback);
    IcuTranscoder(const IcuTranscoder &) = delete;
    IcuTranscoder &operator=(const IcuTranscoder &) = delete;

    // Empty when both converters opened; else the name that did not.
    const std::string &open_error() const { return open_error_; }

    // Converts the n bytes at p, which follow the bytes fed before; last
    // tells that the input ends with them. The converted bytes are appended
    // to out when it is not null. In kStop mode the call returns false at the
    // first problem (log() tells where); out then holds the conversion of
    // everything in front of it, ending in the target's initial state.
    bool feed(const char *p, std::size_t n, bool last, std::string *out);

    // Checks the source side only: for a check into a Unicode form, where
    // every character has a form and no output is wanted.
    void decode_only() { decode_only_ = true; }

    const ProblemLog &log() const { return log_; }

    // Whether neither converter holds part of a unit from the bytes fed so
    // far: bytes the check is known to pass may then be skipped.
    bool idle() const;

    // Takes the n bytes that follow those fed so far, holding newlines line
    // feeds, as checked without a problem (the offsets and lines of later
    // problems count them).
    void skip(std::size_t n, uint64_t newlines) {
        base_ += n;
        lines_ += newlines;
    }

  private:
    static void on_to_unicode(const void *context, UConverterToUnicodeArgs *args, const char *units,
                              int32_t length, UConverterCallbackReason reason, UErrorCode *status);
    static void on_from_unicode(const void *context, UConverterFromUnicodeArgs *args,
                                const UChar *units, int32_t length, UChar32 code_point,
                                UConverterCallbackReason reason, UErrorCode *status);
    void record(const Problem &problem);
    uint64_t lines_before(const UChar *end) const;
    bool from_unicode(std::size_t units, bool flush, std::string *out);
    void close_target(std::string *out);

    static constexpr std::size_t kUnits = 4096;
    static constexpr std::size_t kBytes = 4 * kUnits + 64;

    icu_converters::Converter from_;
    icu_converters::Converter to_;
    Mode mode_;
    bool decode_only_ = false;
    std::string open_error_;
    ProblemLog log_;
    uint64_t base_ = 0;   // input bytes fed before the current call
    uint64_t lines_ = 0;  // line feeds passed on so far
    const char *call_start_ = nullptr;
    uint64_t call_base_ = 0;  // input offset of call_start_
    UChar units_[kUnits];
    int32_t offsets_[kUnits];
    char bytes_[kBytes];
};

// The message for a problem: "invalid shift_jis sequence at byte 3, line 1".
std::string describe(const Problem &problem, const std::string &from, const std::string &to);

}  // namespace mbkit::tool
