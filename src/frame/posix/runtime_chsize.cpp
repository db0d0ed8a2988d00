// _chsize with its MSVCRT results: 0, or -1 with EBADF (no such descriptor),
// EACCES (not open for writing), EINVAL (negative size) or ENOSPC.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

int _chsize(int fd, long size) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) {
        errno = EBADF;
        return -1;
    }
    if (size < 0) {
        errno = EINVAL;
        return -1;
    }
    if ((flags & O_ACCMODE) == O_RDONLY) {
        errno = EACCES;
        return -1;
    }
    int rc;
    do {
        rc = ::ftruncate(fd, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return 0;
    if (errno == EFBIG || errno == EDQUOT) errno = ENOSPC;
    if (errno == EPERM) errno = EACCES;
    return -1;
}

}  // namespace mbkit::win::posix
