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

// fmt_buffer_sink on a known buffer, for callers that can inline the common
// case of one piece that fits whole.
int fmt_buffer_store_rest(fmt_buffer &buffer, const char *bytes, std::size_t size, int count);

inline int fmt_buffer_put(fmt_buffer &buffer, const char *bytes, std::size_t size, int count) {
    if (count == 1 && size <= buffer.remaining) {
        // Pieces are mostly a few bytes: copy those without a library call.
        if (size <= 8) {
            for (std::size_t i = 0; i < size; ++i)
                buffer.position[i] = bytes[i];
        } else {
            __builtin_memcpy(buffer.position, bytes, size);
        }
        buffer.position += size;
        buffer.remaining -= size;
        return size > 2147483647u ? 2147483647 : static_cast<int>(size);
    }
    if (size == 1 && count > 0 && static_cast<uint64_t>(count) <= buffer.remaining) {
        for (int i = 0; i < count; ++i)
            buffer.position[i] = bytes[0];
        buffer.position += count;
        buffer.remaining -= static_cast<uint64_t>(count);
        return count;
    }
    return fmt_buffer_store_rest(buffer, bytes, size, count);
}

}  // namespace mbkit::fmtio
