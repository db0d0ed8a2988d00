// The conversion record of the print engine and the parser that fills it.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace mbkit::fmtio {

class FormatterSlot;

// The caller's variable-argument list, advanced in place by the engine.
struct ArgCursor {
    va_list ap;
};

enum LengthModifier : int16_t { kModNone = 0, kModH = 1, kModL = 2, kModLL = 3 };

enum SpecFlag : int16_t {
    kSpecSuppress = 1,  // '!': consume the arguments, write nothing
    kSpecAlternate = 2  // '#': "0x"/"0X" prefix on hexadecimal conversions
};

// Padding and fill counts are 16-bit: a segment never exceeds this many
// characters, whatever width or precision asked for more.
constexpr int kMaxSegment = 32767;

// Digits of an integer or the UTF-8 text of a floating-point number.
constexpr int kTextCapacity = 87;

// One conversion directive, parsed and rendered. emit_segments writes, in
// this order, skipping empty segments: left pad, open char, prefix, zero
// fill, body, close char, right pad.
struct fmt_spec {
    char conversion;  // 0 when the format ended inside the conversion directive
    int16_t left_pad_count;
    int16_t open_count;  // 0 or 1
    int16_t zero_fill_count;
    int16_t close_count;  // 0 or 1
    int16_t right_pad_count;
    int32_t precision;  // -1 when none
    int32_t width;      // 0 when none
    int16_t length_modifier;
    int16_t flags;
    const char *body;
    int32_t body_length;
    uint32_t base;
    char left_pad_char;
    char right_pad_char;
    char zero_fill_char;
    char open_char;
    char close_char;
    char prefix[4];
    char text[kTextCapacity + 1];
};

// Fills the record for the conversion directive at spec_text (which points at the
// '%'), fetches its arguments from args and renders its body. Returns the
// format bytes consumed, counted from the '%'; a directive cut off by the
// end of the format is consumed up to (not including) the NUL and leaves
// conversion 0. %n is parsed here but stored by the engine, which owns the
// running total: its pointer argument is left in args.
int fmt_parse_spec(fmt_spec &spec, FormatterSlot &formatter, const char *spec_text,
                   ArgCursor &args);

// The flags that steer rendering but have no field of their own.
struct SpecOptions {
    char sign = 0;  // '+', ' ' or 0
    bool left = false;
    bool zero_pad = false;
    bool quote = false;
};

// Argument fetch and rendering, by conversion family. The fetch functions
// read one argument with its C type; the render functions fill the body and
// the segment counts of the record.
int64_t fetch_integer(const fmt_spec &spec, ArgCursor &args);
void render_integer(fmt_spec &spec, const SpecOptions &options, int64_t value);
void render_string(fmt_spec &spec, const SpecOptions &options, const char *text);
void render_float(fmt_spec &spec, const SpecOptions &options, FormatterSlot &formatter,
                  double value);

// Clamps a segment length to what the 16-bit counts hold.
inline int16_t segment_count(int64_t n) {
    if (n <= 0) return 0;
    return static_cast<int16_t>(n > kMaxSegment ? kMaxSegment : n);
}

}  // namespace mbkit::fmtio
