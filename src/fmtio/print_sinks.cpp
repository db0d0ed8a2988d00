// The two sinks of the print engine: a runtime stream and a bounded buffer.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "fmtio/print_cut.h"
#include "fmtio/print_sink.h"
#include "frame/winsvc.h"

namespace mbkit::fmtio {

namespace {

int accounted(std::size_t size, int count) {
    uint64_t bytes = static_cast<uint64_t>(size) * static_cast<uint64_t>(count);
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

// Stores the copies that fit whole; if one remains that does not, its
// whole-character prefix, a NUL when there is room, and the buffer is full.
void store_whole_copies(fmt_buffer &buffer, const char *bytes, std::size_t size, int count) {
    uint64_t fit = size == 1 ? buffer.remaining : buffer.remaining / size;
    uint64_t whole = std::min<uint64_t>(static_cast<uint64_t>(count), fit);
    if (whole != 0 && size == 1) {
        std::memset(buffer.position, bytes[0], whole);
        buffer.position += whole;
    } else {
        for (uint64_t i = 0; i < whole; ++i, buffer.position += size)
            std::memcpy(buffer.position, bytes, size);
    }
    buffer.remaining -= whole * size;
    if (whole == static_cast<uint64_t>(count) || buffer.remaining == 0) return;
    uint64_t kept = cut_whole_prefix(bytes, buffer.remaining);
    std::memcpy(buffer.position, bytes, kept);
    if (kept < buffer.remaining) buffer.position[kept] = 0;
    buffer.position += kept;
    buffer.remaining = 0;
}

}  // namespace

int fmt_stream_sink(void *context, const char *bytes, std::size_t size, int count) {
    auto *stream = static_cast<FILE *>(context);
    if (count <= 0 || size == 0) return 0;
    if (count == 1 || size > 64) {
        // Copy by copy; fwrite's item count is the copies taken whole.
        int written = 0;
        while (written < count && win::fwrite(bytes, size, 1, stream) == 1)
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
        std::size_t took = win::fwrite(chunk, size, static_cast<std::size_t>(copies), stream);
        written += static_cast<int>(took);
        if (took != static_cast<std::size_t>(copies)) break;
    }
    return accounted(size, written);
}

int fmt_buffer_store_rest(fmt_buffer &buffer, const char *bytes, std::size_t size, int count) {
    if (count <= 0 || size == 0) return 0;
    store_whole_copies(buffer, bytes, size, count);
    return accounted(size, count);
}

int fmt_buffer_sink(void *context, const char *bytes, std::size_t size, int count) {
    return fmt_buffer_put(*static_cast<fmt_buffer *>(context), bytes, size, count);
}

}  // namespace mbkit::fmtio
