// The blob job: argument checks, descriptor set-up, output allocation and
// the hand-back, around the coding steps of zblob_coder.
#include "util/zblob_job.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "frame/winsvc.h"
#include "util/zblob_coder.h"
#include "util/zblob_format.h"
#include "util/zblob_io.h"

namespace mbkit::zblob {

namespace {

// What the job hands back to a memory sink.
struct Output {
    bool hand_back = false;  // false: leave out and out_length untouched
    uint8_t *buffer = nullptr;
    int length = 0;
};

// File sizes are taken as the runtime's 32-bit file status gives them: a
// larger file fails the status call.
bool file_size(int fd, uint64_t &size) {
    struct _stat64i32 st {};
    if (win::_fstat64i32(fd, &st) != 0 || st.st_size < 0) {
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

int effective_level(int level) {
    return level >= 1 && level <= 9 ? level : 6;
}

bool memory_source_invalid(const JobRequest &r, bool compressing) {
    if (r.source_fd != 0) return false;
    if (r.length < 0) return true;
    return r.data == nullptr && (!compressing || r.length > 0);
}

// ---- compression ----

// The input length: the rest of a descriptor source from its position, or
// the memory block's length.
int input_length(const JobRequest &r, uint64_t &n) {
    if (r.source_fd == 0) {
        n = static_cast<uint64_t>(r.length);
        return kOk;
    }
    uint64_t size = 0;
    if (!file_size(r.source_fd, size)) return kDescriptorError;
    const int64_t pos = win::_lseeki64(r.source_fd, 0, SEEK_CUR);
    if (pos < 0) return kDescriptorError;
    n = static_cast<uint64_t>(pos) < size ? size - static_cast<uint64_t>(pos) : 0;
    return kOk;
}

ByteSource compression_source(const JobRequest &r, uint64_t n) {
    if (r.source_fd != 0) return ByteSource::descriptor(r.source_fd, n);
    return ByteSource::memory(static_cast<const uint8_t *>(r.data), n, true);
}

int compress_to_memory(const JobRequest &r, uint64_t n, Output &out) {
    const uint64_t room = compression_room(n);
    out.hand_back = true;
    if (room > INT_MAX) return kNoMemory;
    auto *buffer = static_cast<uint8_t *>(std::malloc(room));
    if (buffer == nullptr) return kNoMemory;
    encode_header(buffer, static_cast<uint32_t>(n));
    ByteSource source = compression_source(r, n);
    ByteSink sink = ByteSink::memory(buffer + kHeaderSize, room - kHeaderSize);
    const int result = compress_stream(source, effective_level(r.level), sink);
    out.buffer = buffer;
    if (result != kOk) {
        // The whole room goes back; never hand out stale heap bytes in it.
        std::memset(buffer + kHeaderSize + sink.used(), 0, room - kHeaderSize - sink.used());
        out.length = static_cast<int>(room);
        return result;
    }
    const uint64_t blob = kHeaderSize + sink.used();
    out.length = static_cast<int>(blob);
    void *shrunk = std::realloc(buffer, blob);
    if (shrunk == nullptr) return kNoMemory;
    out.buffer = static_cast<uint8_t *>(shrunk);
    return kOk;
}

int compress_to_descriptor(const JobRequest &r, uint64_t n) {
    uint8_t header[kHeaderSize];
    encode_header(header, static_cast<uint32_t>(n));
    if (write_full(r.sink_fd, header, sizeof header) != IoStatus::kOk) return kDescriptorError;
    ByteSource source = compression_source(r, n);
    ByteSink sink = ByteSink::descriptor(r.sink_fd, compression_room(n) - kHeaderSize);
    return compress_stream(source, effective_level(r.level), sink);
}

int compress_job(const JobRequest &r, Output &out) {
    if (r.sink_fd != 0 && win::_lseeki64(r.sink_fd, 0, SEEK_SET) < 0) {
        return kDescriptorError;
    }
    uint64_t n = 0;
    if (int rc = input_length(r, n); rc != kOk) return rc;
    return r.sink_fd != 0 ? compress_to_descriptor(r, n) : compress_to_memory(r, n, out);
}

// ---- decompression ----

// The compressed input behind the header: the memory block's, or one read
// of the rest of a descriptor source into scratch.
struct CompressedInput {
    const uint8_t *bytes = nullptr;
    uint64_t length = 0;
    uint8_t *scratch = nullptr;
    ~CompressedInput() { std::free(scratch); }
};

int load_input(const JobRequest &r, uint64_t available, CompressedInput &in) {
    in.length = available - kHeaderSize;
    if (r.source_fd == 0) {
        in.bytes = static_cast<const uint8_t *>(r.data) + kHeaderSize;
        return kOk;
    }
    in.scratch = static_cast<uint8_t *>(std::malloc(in.length > 0 ? in.length : 1));
    if (in.scratch == nullptr) return kNoMemory;
    in.bytes = in.scratch;
    return read_full_code(r.source_fd, in.scratch, in.length);
}

int decode(const JobRequest &r, uint64_t available, uint32_t declared, uint8_t *buffer,
           uint64_t &produced) {
    CompressedInput in;
    if (int rc = load_input(r, available, in); rc != kOk) return rc;
    ByteSink sink = r.sink_fd != 0 ? ByteSink::descriptor(r.sink_fd, declared)
                                   : ByteSink::memory(buffer, declared);
    const int result = decompress_stream(in.bytes, in.length, sink);
    produced = sink.used();
    if (result != kOk) return result;
    return produced == declared ? kOk : kShortOutput;
}

// Whether the compressed bytes behind the header could expand to declared
// bytes: raw DEFLATE expands at most about 1032 : 1, so a larger declared
// length cannot be met and no buffer is sized for it.
bool declared_length_possible(uint64_t available, uint32_t declared) {
    return declared <= kMaxExpansion * (available - kHeaderSize) + kExpansionSlack;
}

int decompress_body(const JobRequest &r, uint64_t available, uint32_t declared, Output &out) {
    uint8_t *buffer = nullptr;
    if (r.sink_fd == 0) {
        out.hand_back = true;
        if (declared > INT_MAX) return kNoMemory;  // out_length could not describe it
    }
    if (!declared_length_possible(available, declared)) return kShortOutput;
    if (r.sink_fd == 0) {
        // Zeroed, so a failed or short decode never hands out stale heap
        // bytes; byte `declared` is the terminating 0.
        buffer = static_cast<uint8_t *>(std::calloc(uint64_t{declared} + 1, 1));
        if (buffer == nullptr) return kNoMemory;
        out.buffer = buffer;
        out.length = static_cast<int>(declared);
    }
    uint64_t produced = 0;
    const int result = decode(r, available, declared, buffer, produced);
    if (result == kOk || result == kShortOutput) out.length = static_cast<int>(produced);
    return result;
}

// Reads the header of the source: false when it is not a blob.
int read_header(const JobRequest &r, uint64_t &available, uint8_t *header, bool &is_blob) {
    if (r.source_fd != 0) {
        if (win::_lseeki64(r.source_fd, 0, SEEK_SET) < 0) return kDescriptorError;
        if (!file_size(r.source_fd, available)) return kDescriptorError;
    } else {
        available = static_cast<uint64_t>(r.length);
    }
    is_blob = false;
    if (available < kHeaderSize) return kOk;
    if (r.source_fd == 0) {
        std::memcpy(header, r.data, kHeaderSize);
    } else {
        const int code = read_full_code(r.source_fd, header, kHeaderSize);
        if (code != kOk) return code;
    }
    is_blob = has_blob_magic(header);
    return kOk;
}

int decompress_job(const JobRequest &r, Output &out) {
    uint64_t available = 0;
    uint8_t header[kHeaderSize];
    bool is_blob = false;
    if (int rc = read_header(r, available, header, is_blob); rc != kOk) return rc;
    if (!is_blob) {
        out.hand_back = true;  // nothing produced: null and 0
        return kOk;
    }
    return decompress_body(r, available, declared_length(header), out);
}

}  // namespace

int run_job(const JobRequest &r) {
    if (r.sink_fd == 0 && (r.out == nullptr || r.out_length == nullptr)) return kBadArgument;
    if (memory_source_invalid(r, r.mode == Mode::kCompress)) return kBadArgument;
    Output out;
    const int result = r.mode == Mode::kCompress ? compress_job(r, out) : decompress_job(r, out);
    if (r.sink_fd == 0 && out.hand_back) {
        *r.out = out.buffer;
        *r.out_length = out.length;
    }
    return result;
}

}  // namespace mbkit::zblob
