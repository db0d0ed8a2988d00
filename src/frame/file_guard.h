// A runtime stream opened through the seam and closed through it on every
// way out of a scope, so no path leaks a FILE.
#pragma once

#include <cstdio>

#include "frame/winsvc.h"

namespace mbkit::frame {

class FileGuard {
  public:
    explicit FileGuard(FILE *stream = nullptr) : stream_(stream) {}
    ~FileGuard() { (void)close(); }
    FileGuard(const FileGuard &) = delete;
    FileGuard &operator=(const FileGuard &) = delete;

    FILE *get() const { return stream_; }
    explicit operator bool() const { return stream_ != nullptr; }

    // Closes the stream now; false when fclose fails (buffered output may
    // not have reached the file). Closing no stream succeeds.
    bool close() {
        FILE *stream = stream_;
        stream_ = nullptr;
        return stream == nullptr || win::fclose(stream) == 0;
    }

  private:
    FILE *stream_;
};

}  // namespace mbkit::frame
