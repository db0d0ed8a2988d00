// Helpers of the blob tests: temporary files, descriptor positions, byte
// strings, and ownership of the buffers the blob jobs hand back.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/heap_block.h"
#include "support/scratch_dir.h"

namespace mbkit::test {

using Bytes = std::vector<uint8_t>;

inline Bytes bytes_of(const std::string &s) {
    return Bytes(s.begin(), s.end());
}

// A temporary file, opened read-write; removed with the object.
class TempFile {
  public:
    explicit TempFile(const Bytes &content = {}) {
        static const ScratchDir scratch;  // the program's folder, removed at its end
        path_ = scratch.file("blob-XXXXXX");
        fd_ = mkstemp(path_.data());
        if (!content.empty()) {
            ssize_t put = ::write(fd_, content.data(), content.size());
            (void)put;
        }
        ::lseek(fd_, 0, SEEK_SET);
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(path_.c_str());
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    int fd() const { return fd_; }
    const std::string &path() const { return path_; }
    off_t position() const { return ::lseek(fd_, 0, SEEK_CUR); }
    void seek(off_t pos) const { ::lseek(fd_, pos, SEEK_SET); }

    // The whole file, read without moving the descriptor.
    Bytes content() const {
        Bytes out;
        uint8_t buf[65536];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(fd_, buf, sizeof buf, at);
            if (got <= 0) break;
            out.insert(out.end(), buf, buf + got);
            at += got;
        }
        return out;
    }

  private:
    std::string path_;
    int fd_ = -1;
};

// A buffer handed back by a blob job, freed with free().
using HandedBack = std::unique_ptr<uint8_t, frame::FreeDeleter>;

// Deterministic text-like input of n bytes (compressible but not trivial).
inline Bytes sample_text(std::size_t n, uint32_t seed = 1) {
    static const char *const kWords[] = {"server", "codeset", "blob ",  "list",   "window",
                                         "stream", "mbkit",   "header", "check ", "value",
                                         " ",      "\n",      "of the", "and",    "zlib"};
    Bytes out;
    out.reserve(n + 16);
    uint32_t x = seed;
    while (out.size() < n) {
        x = x * 1103515245u + 12345u;
        const char *w = kWords[(x >> 16) % (sizeof kWords / sizeof kWords[0])];
        out.insert(out.end(), w, w + std::char_traits<char>::length(w));
        out.push_back(' ');
    }
    out.resize(n);
    return out;
}

// Bytes that DEFLATE cannot shrink.
inline Bytes noise(std::size_t n, uint32_t seed = 7) {
    Bytes out(n);
    uint32_t x = seed;
    for (auto &b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return out;
}

}  // namespace mbkit::test
