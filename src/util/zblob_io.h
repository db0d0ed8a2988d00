// Descriptor I/O of the blob jobs.
//
// The jobs reach the runtime's read/write/lseek/fstat through one table so
// that tests can put fakes in (short reads, failing or partial writes).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace mbkit::zblob {

struct DescriptorIo {
    ssize_t (*read)(int fd, void *buf, std::size_t count);
    ssize_t (*write)(int fd, const void *buf, std::size_t count);
    off_t (*lseek)(int fd, off_t offset, int whence);
    int (*fstat)(int fd, struct stat *st);
};

// The active table; the jobs read it on every call.
DescriptorIo &descriptor_io();

// The runtime's own routines.
const DescriptorIo &runtime_descriptor_io();

// Replaces the active table for the lifetime of the object (tests only).
class ScopedDescriptorIo {
  public:
    explicit ScopedDescriptorIo(const DescriptorIo &fake) : saved_(descriptor_io()) {
        descriptor_io() = fake;
    }
    ~ScopedDescriptorIo() { descriptor_io() = saved_; }
    ScopedDescriptorIo(const ScopedDescriptorIo &) = delete;
    ScopedDescriptorIo &operator=(const ScopedDescriptorIo &) = delete;

  private:
    DescriptorIo saved_;
};

enum class IoStatus {
    kOk,      // every byte transferred
    kShort,   // the file ended before count bytes were read
    kFailed,  // a call failed, or a write made no progress
};

// Reads count bytes, continuing after partial reads and EINTR.
IoStatus read_full(int fd, void *buf, std::size_t count);

// Writes count bytes, continuing after partial writes and EINTR.
IoStatus write_full(int fd, const void *buf, std::size_t count);

// read_full as a blob result code: kOk; kStreamError when the file ended
// first (the blob is cut short); kDescriptorError when a call failed.
int read_full_code(int fd, void *buf, std::size_t count);

}  // namespace mbkit::zblob
