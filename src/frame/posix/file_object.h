// The object behind a file handle of the POSIX layer: an open descriptor,
// closed when the handle is closed.
#pragma once

#include <string>

#include "frame/posix/handle_table.h"

namespace mbkit::win::posix {

class FileObject : public HandleObject {
  public:
    // Takes over fd. A non-empty delete_path is unlinked when the handle
    // closes (FILE_FLAG_DELETE_ON_CLOSE).
    explicit FileObject(int fd, std::string delete_path = {})
        : fd_(fd), delete_path_(std::move(delete_path)) {}
    ~FileObject() override;
    FileObject(const FileObject &) = delete;
    FileObject &operator=(const FileObject &) = delete;

    int fd() const { return fd_; }
    int descriptor() const override { return fd_; }

  private:
    int fd_;
    std::string delete_path_;
};

// The descriptor of a live file handle, or -1 (ERROR_INVALID_HANDLE) for any
// other value.
int file_descriptor(HANDLE file);

}  // namespace mbkit::win::posix
