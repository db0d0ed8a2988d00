// Descriptor I/O of the blob jobs.
//
// The jobs reach the runtime's descriptor routines only through the seam
// (win::_read, _write, _lseeki64, _fstat64i32), where tests put fakes in
// (short reads, failing or partial writes).
#pragma once

#include <cstddef>

namespace mbkit::zblob {

enum class IoStatus {
    kOk,      // every byte transferred
    kFailed,  // a call failed, or a write made no progress
};

// Writes count bytes, continuing after partial writes and EINTR.
IoStatus write_full(int fd, const void *buf, std::size_t count);

// Reads count bytes, continuing after partial reads and EINTR, as a blob
// result code: kOk; kStreamError when the file ended first (the blob is cut
// short); kDescriptorError when a call failed.
int read_full_code(int fd, void *buf, std::size_t count);

}  // namespace mbkit::zblob
