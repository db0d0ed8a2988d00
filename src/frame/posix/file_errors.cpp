// The errno → Windows error table of the files-and-paths routines.
#include "frame/posix/file_errors.h"

#include <sys/stat.h>

#include <cerrno>

namespace mbkit::win::posix {

namespace {

constexpr DWORD kErrorNotSameDevice = 17;
constexpr DWORD kErrorGenFailure = 31;

struct ErrnoRow {
    int err;
    DWORD error;
};

// ENOENT and EEXIST depend on the path and the caller (windows_error).
constexpr ErrnoRow kErrnoTable[] = {
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {ELOOP, ERROR_PATH_NOT_FOUND},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {EBUSY, ERROR_BUSY},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {EFBIG, ERROR_DISK_FULL},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {EXDEV, kErrorNotSameDevice},
    {EIO, kErrorGenFailure},
};

// True when the folder that would hold path exists (the current folder for
// a name without '/').
bool parent_folder_exists(const std::string &path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return true;
    std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DWORD windows_error(int err, const std::string &path, ExistsAs exists) {
    if (err == ENOENT)
        return path.empty() || !parent_folder_exists(path) ? ERROR_PATH_NOT_FOUND
                                                           : ERROR_FILE_NOT_FOUND;
    if (err == EEXIST)
        return exists == ExistsAs::FileExists ? ERROR_FILE_EXISTS : ERROR_ALREADY_EXISTS;
    for (const ErrnoRow &row : kErrnoTable)
        if (row.err == err) return row.error;
    return ERROR_INVALID_FUNCTION;
}

}  // namespace mbkit::win::posix
