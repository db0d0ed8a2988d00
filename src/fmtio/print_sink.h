// The sinks of the print engine: an operation plus an opaque context.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mbkit::fmtio {

// Writes count copies of the size bytes at bytes and returns the number of
// bytes it accounts for; a negative result tells the engine to stop. The
// engine never looks inside the context.
using fmt_sink = int (*)(void *context, const char *bytes, std::size_t size, int count);

// Context of fmt_stream_sink: a runtime FILE stream. Each copy is written
// with fwrite; the result counts the copies the stream took whole and is
// never negative.
int fmt_stream_sink(void *context, const char *bytes, std::size_t size, int count);

// Context of fmt_buffer_sink: the write position and the capacity left.
struct fmt_buffer {
    char *position;
    uint64_t remaining;
};

// Stores whole copies while they fit; then the longest prefix of the next
// copy that fits and ends on a character boundary of the native codeset,
// followed by a NUL when that prefix is shorter than the capacity left.
// After such a cut the buffer counts as full (remaining 0) and nothing more
// is stored. The result is always size x count: the engine's total is the
// length the whole output would have had.
int fmt_buffer_sink(void *context, const char *bytes, std::size_t size, int count);

}  // namespace mbkit::fmtio
