// MoveFileExA/W on POSIX, over the no-replace move of move_file.h.
//
// Without MOVEFILE_REPLACE_EXISTING an existing target fails with
// ERROR_ALREADY_EXISTS; with it the target is replaced atomically, but never
// a folder (ERROR_ACCESS_DENIED, as on Windows). Across file systems a file
// moves only with MOVEFILE_COPY_ALLOWED. MOVEFILE_DELAY_UNTIL_REBOOT has no
// POSIX counterpart and fails with ERROR_NOT_SUPPORTED.
#include "frame/posix/move_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "frame/posix/file_errors.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

constexpr DWORD kErrorNotSameDevice = 17;

bool is_folder(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string &path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string folder_of(const std::string &path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder entry of a moved file durable (MOVEFILE_WRITE_THROUGH).
void sync_folder(const std::string &path) {
    int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int write_all(int fd, const char *data, ssize_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, static_cast<std::size_t>(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        data += n;
        size -= n;
    }
    return 0;
}

int copy_contents(int in, int out) {
    char block[65536];
    for (;;) {
        ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        if (int err = write_all(out, block, n)) return err;
    }
}

// Where the copy is written: to itself, or (replace) a new file beside it
// that is renamed over to once complete.
struct CopyTarget {
    int fd = -1;
    std::string path;
};

CopyTarget open_copy_target(const std::string &to, bool replace, mode_t mode) {
    CopyTarget t;
    if (replace) {
        t.path = to + ".XXXXXX";
        t.fd = ::mkostemp(t.path.data(), O_CLOEXEC);
        if (t.fd >= 0) ::fchmod(t.fd, mode);
    } else {
        t.path = to;
        t.fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    }
    return t;
}

BOOL move_file(const std::optional<std::string> &from, const std::optional<std::string> &to,
               DWORD flags) {
    if ((flags & MOVEFILE_DELAY_UNTIL_REBOOT) != 0) return fail_as(FALSE, ERROR_NOT_SUPPORTED);
    if (!from || !to) return fail_as(FALSE, ERROR_INVALID_PARAMETER);
    bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    int err = 0;
    if (replace) {
        if (is_folder(*to)) return fail_as(FALSE, ERROR_ACCESS_DENIED);
        err = ::rename(from->c_str(), to->c_str()) == 0 ? 0 : errno;
    } else {
        err = move_no_replace(*from, *to);
    }
    if (err == EXDEV) {
        if ((flags & MOVEFILE_COPY_ALLOWED) == 0) return fail_as(FALSE, kErrorNotSameDevice);
        err = copy_then_remove(*from, *to, replace);
        if (err == EXDEV) return fail_as(FALSE, kErrorNotSameDevice);
    }
    if (err != 0) {
        const std::string &named = exists(*from) ? *to : *from;
        return fail_as(FALSE, windows_error(err, named, ExistsAs::AlreadyExists));
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0) sync_folder(*to);
    return TRUE;
}

}  // namespace

int move_no_replace(const std::string &from, const std::string &to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return err;
    // A file system without RENAME_NOREPLACE.
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            if (::unlink(from.c_str()) == 0) return 0;
            err = errno;
            ::unlink(to.c_str());
            return err;
        }
        if (errno != EPERM && errno != EOPNOTSUPP) return errno;
    }
    // Neither (a folder, or no hard links): check, then rename.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int copy_then_remove(const std::string &from, const std::string &to, bool replace) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return EXDEV;
    }
    CopyTarget target = open_copy_target(to, replace, st.st_mode & 07777);
    if (target.fd < 0) {
        int err = errno;
        ::close(in);
        return err;
    }
    int err = copy_contents(in, target.fd);
    ::close(in);
    if (::close(target.fd) != 0 && err == 0) err = errno;
    if (err == 0 && replace && ::rename(target.path.c_str(), to.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(target.path.c_str());
        return err;
    }
    ::unlink(from.c_str());
    return 0;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    return move_file(acp_to_utf8(from), acp_to_utf8(to), flags);
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    return move_file(wide_to_utf8(from), wide_to_utf8(to), flags);
}

}  // namespace mbkit::win::posix
