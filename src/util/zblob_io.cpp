// Descriptor I/O of the blob jobs: whole-transfer loops over the runtime
// seam's descriptor routines.
#include "util/zblob_io.h"

#include <cerrno>
#include <cstdint>

#include "frame/winsvc.h"
#include "util/zblob_format.h"

namespace mbkit::zblob {

namespace {

// One call moves at most this much, below the kernel's per-call limit.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

}  // namespace

IoStatus write_full(int fd, const void *buf, std::size_t count) {
    const auto *p = static_cast<const uint8_t *>(buf);
    while (count > 0) {
        const int put =
            win::_write(fd, p, static_cast<unsigned>(count < kMaxTransfer ? count : kMaxTransfer));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return IoStatus::kFailed;
        p += put;
        count -= static_cast<std::size_t>(put);
    }
    return IoStatus::kOk;
}

int read_full_code(int fd, void *buf, std::size_t count) {
    auto *p = static_cast<uint8_t *>(buf);
    while (count > 0) {
        const int got =
            win::_read(fd, p, static_cast<unsigned>(count < kMaxTransfer ? count : kMaxTransfer));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return kDescriptorError;
        if (got == 0) return kStreamError;
        p += got;
        count -= static_cast<std::size_t>(got);
    }
    return kOk;
}

}  // namespace mbkit::zblob
