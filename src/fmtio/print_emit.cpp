// Emission of a conversion record as its fixed segment sequence.
#include "fmtio/print_engine.h"

namespace mbkit::fmtio {

namespace {

// Adds one segment's sink result to the sum; false once the sink said stop.
bool put(fmt_sink sink, void *context, const char *bytes, std::size_t size, int count,
         int64_t &sum) {
    if (count <= 0 || size == 0) return true;
    int r = sink(context, bytes, size, count);
    if (r < 0) {
        sum = r;
        return false;
    }
    sum += r;
    return true;
}

}  // namespace

int fmt_emit(fmt_sink sink, void *context, const fmt_spec &spec) {
    int64_t sum = 0;
    std::size_t prefix_length = spec.prefix[0] == 0 ? 0 : (spec.prefix[1] == 0 ? 1 : 2);
    bool ok = put(sink, context, &spec.left_pad_char, 1, spec.left_pad_count, sum) &&
              put(sink, context, &spec.open_char, 1, spec.open_count, sum) &&
              put(sink, context, spec.prefix, prefix_length, 1, sum) &&
              put(sink, context, &spec.zero_fill_char, 1, spec.zero_fill_count, sum) &&
              put(sink, context, spec.body, static_cast<std::size_t>(spec.body_length), 1, sum) &&
              put(sink, context, &spec.close_char, 1, spec.close_count, sum) &&
              put(sink, context, &spec.right_pad_char, 1, spec.right_pad_count, sum);
    (void)ok;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

}  // namespace mbkit::fmtio
