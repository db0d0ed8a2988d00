// Input and output windows of the blob coders.
#include "util/zblob_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "util/zblob_format.h"
#include "util/zblob_io.h"

namespace mbkit::zblob {

namespace {

// zlib's counters are 32-bit: hand it at most this much at a time.
constexpr uint64_t kMaxWindow = 0xFFFFFFFFu;

// The cast cannot lose bits, because both callers pass a limit of at most kMaxWindow. With 300000
// bytes left and the chunk limit of 131072, successive windows are 131072, 131072 and 37856.
uInt window_size(uint64_t left, uint64_t limit) {
    return static_cast<uInt>(std::min(left, limit));
}

}  // namespace

ByteSource ByteSource::memory(const uint8_t *data, uint64_t length, bool checksum) {
    ByteSource s;
    s.data_ = data;
    s.remaining_ = length;
    s.checksum_ = checksum;
    return s;
}

ByteSource ByteSource::descriptor(int fd, uint64_t length) {
    ByteSource s;
    s.fd_ = fd;
    s.remaining_ = length;
    // A failed allocation leaves chunk_ null and shows only through ready(), so that has to be
    // checked before feed() reads into the chunk. An empty source needs no chunk and counts as
    // ready.
    if (length > 0) s.chunk_.reset(new (std::nothrow) uint8_t[kChunkSize]);
    return s;
}

int ByteSource::feed(z_stream &zs) {
    // Input still pending must stay where it is: refilling the chunk now would overwrite bytes
    // zlib has not consumed.
    if (zs.avail_in > 0 || remaining_ == 0) return kOk;
    const uInt n = window_size(remaining_, fd_ < 0 ? kMaxWindow : kChunkSize);
    const uint8_t *bytes = data_;
    if (fd_ < 0) {
        data_ += n;
    } else {
        const int code = read_full_code(fd_, chunk_.get(), n);
        if (code != kOk) return code;
        bytes = chunk_.get();
    }
    if (checksum_) crc_ = static_cast<uint32_t>(crc32(crc_, bytes, n));
    zs.next_in = const_cast<Bytef *>(bytes);
    zs.avail_in = n;
    remaining_ -= n;
    return kOk;
}

ByteSink ByteSink::memory(uint8_t *buffer, uint64_t room) {
    ByteSink s;
    s.buffer_ = buffer;
    s.room_ = room;
    return s;
}

ByteSink ByteSink::descriptor(int fd, uint64_t room) {
    ByteSink s;
    s.fd_ = fd;
    s.room_ = room;
    s.chunk_.reset(new (std::nothrow) uint8_t[kChunkSize]);
    return s;
}

void ByteSink::offer(z_stream &zs) {
    zs.next_out = window();
    zs.avail_out = window_size(room_ - used_, fd_ < 0 ? kMaxWindow : kChunkSize);
}

int ByteSink::take(z_stream &zs, uint32_t *crc) {
    // The window is worked out again from used_, so it matches offer() only while used_ is
    // unchanged; put() must not come between the two for a memory sink.
    const uint8_t *start = window();
    const auto produced = static_cast<std::size_t>(zs.next_out - start);
    if (produced == 0) return kOk;
    if (crc != nullptr)
        *crc = static_cast<uint32_t>(crc32(*crc, start, static_cast<uInt>(produced)));
    if (fd_ >= 0 && write_full(fd_, start, produced) != IoStatus::kOk) return kDescriptorError;
    used_ += produced;
    return kOk;
}

int ByteSink::put(const uint8_t *bytes, std::size_t n) {
    // Comparing with the room left avoids the overflow that used_ + n could have; used_ never
    // exceeds room_.
    if (room_ - used_ < n) return kStreamError;
    if (fd_ >= 0) {
        if (write_full(fd_, bytes, n) != IoStatus::kOk) return kDescriptorError;
    } else {
        std::memcpy(buffer_ + used_, bytes, n);
    }
    used_ += n;
    return kOk;
}

}  // namespace mbkit::zblob
