// CreateFileA/W on POSIX: the creation dispositions and access rights of
// Windows over open(2). Share modes are advisory on POSIX and not enforced;
// every descriptor is close-on-exec; the file is entered in the handle table.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "frame/posix/file_errors.h"
#include "frame/posix/file_object.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

constexpr DWORD kFileReadData = 0x0001;
constexpr DWORD kFileWriteData = 0x0002;
constexpr DWORD kFileAppendData = 0x0004;
constexpr DWORD kReadRights = GENERIC_READ | GENERIC_ALL | kFileReadData;
constexpr DWORD kWriteRights = GENERIC_WRITE | GENERIC_ALL | kFileWriteData | kFileAppendData;

int access_flags(DWORD access) {
    bool read = (access & kReadRights) != 0, write = (access & kWriteRights) != 0;
    if (read && write) return O_RDWR;
    return write ? O_WRONLY : O_RDONLY;
}

struct Opened {
    int fd = -1;
    bool existed = false;
};

int open_cloexec(const std::string &name, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// CREATE_ALWAYS and OPEN_ALWAYS must tell whether the file was there: try to
// create it exclusively, else open what exists (again if it vanished
// meanwhile).
Opened open_or_create(const std::string &name, int flags, mode_t mode, bool truncate) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        int fd = open_cloexec(name, flags | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST) return {fd, false};
        fd = open_cloexec(name, flags | (truncate ? O_TRUNC : 0), mode);
        if (fd >= 0 || errno != ENOENT) return {fd, true};
    }
    return {-1, false};
}

std::optional<Opened> open_by_disposition(const std::string &name, DWORD access, DWORD disposition,
                                          mode_t mode) {
    int flags = access_flags(access);
    switch (disposition) {
        case CREATE_NEW:
            return Opened{open_cloexec(name, flags | O_CREAT | O_EXCL, mode), false};
        case CREATE_ALWAYS:
            return open_or_create(name, flags, mode, true);
        case OPEN_EXISTING:
            return Opened{open_cloexec(name, flags, 0), true};
        case OPEN_ALWAYS:
            return open_or_create(name, flags, mode, false);
        case TRUNCATE_EXISTING:
            if ((access & kWriteRights) == 0) return std::nullopt;
            return Opened{open_cloexec(name, flags | O_TRUNC, 0), true};
        default:
            return std::nullopt;
    }
}

// A folder opens only with FILE_FLAG_BACKUP_SEMANTICS, as on Windows.
bool is_folder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

HANDLE create_file(const std::optional<std::string> &name, DWORD access, DWORD disposition,
                   DWORD flags_and_attributes) {
    if (!name) {
        return fail_as(INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER);
    }
    if (name->empty()) {
        return fail_as(INVALID_HANDLE_VALUE, ERROR_PATH_NOT_FOUND);
    }
    mode_t mode = (flags_and_attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
    std::optional<Opened> opened = open_by_disposition(*name, access, disposition, mode);
    if (!opened) {
        return fail_as(INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER);
    }
    if (opened->fd < 0) {
        return fail_errno_as(INVALID_HANDLE_VALUE, *name);
    }
    if ((flags_and_attributes & FILE_FLAG_BACKUP_SEMANTICS) == 0 && is_folder(opened->fd)) {
        ::close(opened->fd);
        return fail_as(INVALID_HANDLE_VALUE, ERROR_ACCESS_DENIED);
    }
    std::string delete_path;
    if ((flags_and_attributes & FILE_FLAG_DELETE_ON_CLOSE) != 0) delete_path = *name;
    std::shared_ptr<FileObject> file;
    try {
        file = std::make_shared<FileObject>(opened->fd, std::move(delete_path));
    } catch (const std::bad_alloc &) {
        ::close(opened->fd);
        return fail_as(INVALID_HANDLE_VALUE, ERROR_NOT_ENOUGH_MEMORY);
    }
    HANDLE handle = handle_open(HandleKind::File, std::move(file));
    if (handle == nullptr) {
        return fail_as(INVALID_HANDLE_VALUE, ERROR_NOT_ENOUGH_MEMORY);
    }
    bool reports_existing = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    win::SetLastError(reports_existing && opened->existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

}  // namespace

FileObject::~FileObject() {
    if (!delete_path_.empty()) ::unlink(delete_path_.c_str());
    ::close(fd_);
}

int file_descriptor(HANDLE file) {
    auto object = handle_get_as<FileObject>(file, HandleKind::File);
    if (!object) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    return object->fd();
}

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD /*share*/, LPSECURITY_ATTRIBUTES /*security*/,
                   DWORD disposition, DWORD flags_and_attributes, HANDLE /*template_file*/) {
    return create_file(acp_to_utf8(name), access, disposition, flags_and_attributes);
}

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD /*share*/, LPSECURITY_ATTRIBUTES /*security*/,
                   DWORD disposition, DWORD flags_and_attributes, HANDLE /*template_file*/) {
    return create_file(wide_to_utf8(name), access, disposition, flags_and_attributes);
}

}  // namespace mbkit::win::posix
