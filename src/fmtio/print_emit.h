// The segment sequence of a conversion record, over any sink callable. The
// engine instantiates it for the sink pointer of its interface and, where
// the sink is the buffer sink, for a direct call that the compiler inlines.
#pragma once

#include <climits>

#include "fmtio/print_sink.h"
#include "fmtio/print_spec.h"

namespace mbkit::fmtio {

struct PointerSink {
    fmt_sink sink;
    void *context;
    int operator()(const char *bytes, std::size_t size, int count) const {
        return sink(context, bytes, size, count);
    }
};

struct DirectBufferSink {
    fmt_buffer *buffer;
    int operator()(const char *bytes, std::size_t size, int count) const {
        return fmt_buffer_put(*buffer, bytes, size, count);
    }
};

// Writes, skipping empty segments: left pad, open char, prefix, zero fill,
// body, close char, right pad. Returns the sum of the sink results, or the
// first negative one.
template <typename Sink>
int emit_segments(const Sink &sink, const fmt_spec &spec) {
    int64_t sum = 0;
    auto put = [&](const char *bytes, std::size_t size, int count) {
        if (count <= 0 || size == 0) return true;
        int r = sink(bytes, size, count);
        if (r < 0) {
            sum = r;
            return false;
        }
        sum += r;
        return true;
    };
    if ((spec.left_pad_count | spec.open_count | spec.zero_fill_count | spec.close_count |
         spec.right_pad_count | spec.prefix[0]) == 0) {
        // A bare body: the most common record.
        if (spec.body_length == 0) return 0;
        return sink(spec.body, static_cast<std::size_t>(spec.body_length), 1);
    }
    std::size_t prefix_length = spec.prefix[0] == 0 ? 0 : (spec.prefix[1] == 0 ? 1 : 2);
    (void)(put(&spec.left_pad_char, 1, spec.left_pad_count) &&
           put(&spec.open_char, 1, spec.open_count) && put(spec.prefix, prefix_length, 1) &&
           put(&spec.zero_fill_char, 1, spec.zero_fill_count) &&
           put(spec.body, static_cast<std::size_t>(spec.body_length), 1) &&
           put(&spec.close_char, 1, spec.close_count) &&
           put(&spec.right_pad_char, 1, spec.right_pad_count));
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace mbkit::fmtio
