// Where the blob coders take their input from and put their output to.
//
// A ByteSource hands zlib its input: a memory block all at once, or a
// descriptor read in fixed chunks (never the whole file), optionally folding
// every byte into a CRC-32 as it is handed over.
//
// A ByteSink takes zlib's output under a fixed room: directly into a memory
// block, or through a chunk buffer written to a descriptor each time the
// coder fills it. Output to a descriptor counts against the room exactly as
// output to memory does.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mbkit::zblob {

// Chunk size of descriptor reads and writes.
inline constexpr std::size_t kChunkSize = 128 * 1024;

class ByteSource {
  public:
    static ByteSource memory(const uint8_t *data, uint64_t length, bool checksum);
    static ByteSource descriptor(int fd, uint64_t length);

    // False when the chunk buffer could not be allocated.
    bool ready() const { return fd_ < 0 || remaining_ == 0 || chunk_ != nullptr; }

    // Makes input available to zs when it has none left. Returns a job
    // result code: kOk, kStreamError when the file ends early,
    // kDescriptorError when a read fails.
    int feed(z_stream &zs);

    // Every byte has been handed to zlib.
    bool exhausted() const { return remaining_ == 0; }

    uint32_t crc() const { return crc_; }

  private:
    ByteSource() = default;

    const uint8_t *data_ = nullptr;
    int fd_ = -1;
    uint64_t remaining_ = 0;
    bool checksum_ = true;
    uint32_t crc_ = 0;
    std::unique_ptr<uint8_t[]> chunk_;
};

class ByteSink {
  public:
    static ByteSink memory(uint8_t *buffer, uint64_t room);
    static ByteSink descriptor(int fd, uint64_t room);

    bool ready() const { return fd_ < 0 || chunk_ != nullptr; }

    // Points zs's output at free room (possibly none).
    void offer(z_stream &zs);

    // Accounts for what zlib produced since offer(): folds it into *crc when
    // crc is not null, and writes it when the sink is a descriptor. Returns
    // kOk or kDescriptorError.
    int take(z_stream &zs, uint32_t *crc);

    // Appends bytes made outside zlib (the trailer); kStreamError when they
    // do not fit in the room.
    int put(const uint8_t *bytes, std::size_t n);

    uint64_t used() const { return used_; }

  private:
    ByteSink() = default;
    uint8_t *window() const { return fd_ < 0 ? buffer_ + used_ : chunk_.get(); }

    uint8_t *buffer_ = nullptr;
    int fd_ = -1;
    uint64_t room_ = 0;
    uint64_t used_ = 0;
    std::unique_ptr<uint8_t[]> chunk_;
};

}  // namespace mbkit::zblob
