// The two sinks of the print engine: a runtime stream and a bounded buffer.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "fmtio/print_cut.h"
#include "fmtio/print_sink.h"

namespace mbkit::fmtio {

namespace {

int accounted(std::size_t size, int count) {
    uint64_t bytes = static_cast<uint64_t>(size) * static_cast<uint64_t>(count);
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

}  // namespace

int fmt_stream_sink(void *context, const char *bytes, std::size_t size, int count) {
    auto *stream = static_cast<FILE *>(context);
    if (count <= 0 || size == 0) return 0;
    if (count == 1 || size > 64) {
        // Copy by copy; fwrite's item count is the copies taken whole.
        int written = 0;
        while (written < count && std::fwrite(bytes, size, 1, stream) == 1)
            ++written;
        return accounted(size, written);
    }
    // Short repeated pieces (padding): write them in chunks of whole copies.
    char chunk[256];
    const int per_chunk = static_cast<int>(sizeof chunk / size);
    for (int i = 0; i < per_chunk; ++i)
        std::memcpy(chunk + i * size, bytes, size);
    int written = 0;
    while (written < count) {
        int copies = std::min(per_chunk, count - written);
        std::size_t took = std::fwrite(chunk, size, static_cast<std::size_t>(copies), stream);
        written += static_cast<int>(took);
        if (took != static_cast<std::size_t>(copies)) break;
    }
    return accounted(size, written);
}

int fmt_buffer_sink(void *context, const char *bytes, std::size_t size, int count) {
    auto *buffer = static_cast<fmt_buffer *>(context);
    if (count <= 0 || size == 0) return 0;
    uint64_t whole = std::min<uint64_t>(static_cast<uint64_t>(count), buffer->remaining / size);
    if (whole == 0) {
        // nothing fits whole
    } else if (size == 1) {
        std::memset(buffer->position, bytes[0], whole);
        buffer->position += whole;
    } else {
        for (uint64_t i = 0; i < whole; ++i, buffer->position += size)
            std::memcpy(buffer->position, bytes, size);
    }
    buffer->remaining -= whole * size;
    if (whole < static_cast<uint64_t>(count) && buffer->remaining != 0) {
        // The next copy does not fit: keep its whole-character prefix, end
        // it with a NUL when there is room, and take nothing from now on.
        uint64_t kept = cut_whole_prefix(bytes, buffer->remaining);
        std::memcpy(buffer->position, bytes, kept);
        if (kept < buffer->remaining) buffer->position[kept] = 0;
        buffer->position += kept;
        buffer->remaining = 0;
    }
    return accounted(size, count);
}

}  // namespace mbkit::fmtio
