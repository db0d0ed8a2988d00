// String conversions (s c %): a text cut by the precision on a character
// boundary, optionally quoted, padded to the width.
#include "fmtio/print_cut.h"
#include "fmtio/print_spec.h"

namespace mbkit::fmtio {

void render_string(fmt_spec &spec, const SpecOptions &options, const char *text) {
    if (text == nullptr) text = options.quote ? "NULL" : "(null)";
    uint64_t limit = spec.precision < 0 ? INT32_MAX : static_cast<uint64_t>(spec.precision);
    spec.body = text;
    spec.body_length = static_cast<int32_t>(cut_whole_prefix(text, limit));

    int64_t field = spec.body_length;
    if (options.quote) {
        spec.open_char = spec.close_char = '\'';
        spec.open_count = spec.close_count = 1;
        field += 2;
    }
    if (field >= spec.width) return;
    int16_t pad = segment_count(spec.width - field);
    char pad_char = options.zero_pad ? '0' : ' ';
    if (options.left) {
        spec.right_pad_count = pad;
        spec.right_pad_char = pad_char;
    } else {
        spec.left_pad_count = pad;
        spec.left_pad_char = pad_char;
    }
}

}  // namespace mbkit::fmtio
