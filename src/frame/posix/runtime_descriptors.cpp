// Descriptor reads, writes and seeks of the runtime family: the C library's
// own calls, one call each (a caller continues partial transfers and EINTR).
#include <unistd.h>

#include "frame/posix/table_runtime.h"

namespace mbkit::win::posix {

int _read(int fd, void *buffer, unsigned count) {
    return static_cast<int>(::read(fd, buffer, count));
}

int _write(int fd, const void *buffer, unsigned count) {
    return static_cast<int>(::write(fd, buffer, count));
}

int64_t _lseeki64(int fd, int64_t offset, int origin) {
    return static_cast<int64_t>(::lseek(fd, static_cast<off_t>(offset), origin));
}

}  // namespace mbkit::win::posix
