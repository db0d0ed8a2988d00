// Reading and writing a stream in large pieces while a conversion works in
// small blocks: one read and one write call per piece instead of per block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/winsvc.h"

namespace mbkit::textio {

inline constexpr std::size_t kPieceBytes = 128 * 1024;

// Both go through the runtime seam (win::fread, win::fwrite), where tests can
// make a read or a write fail.

// read(p, n) gives exactly what fread(p, 1, n, stream) would: n bytes, fewer
// only at the end of the stream or on an error.
class PieceReader {
  public:
    explicit PieceReader(FILE *stream) : stream_(stream), piece_(kPieceBytes) {}

    std::size_t read(char *p, std::size_t n) {
        std::size_t done = 0;
        while (done < n) {
            if (at_ == held_) {
                if (ended_) break;
                held_ = win::fread(piece_.data(), 1, piece_.size(), stream_);
                at_ = 0;
                ended_ = held_ < piece_.size();
                if (held_ == 0) break;
            }
            const std::size_t take = std::min(n - done, held_ - at_);
            std::memcpy(p + done, piece_.data() + at_, take);
            at_ += take;
            done += take;
        }
        return done;
    }

  private:
    FILE *stream_;
    std::vector<char> piece_;
    std::size_t held_ = 0;
    std::size_t at_ = 0;
    bool ended_ = false;
};

// Collects output and writes it a piece at a time; false once a write failed.
class PieceWriter {
  public:
    explicit PieceWriter(FILE *stream) : stream_(stream) { piece_.reserve(kPieceBytes); }

    bool write(const char *p, std::size_t n) {
        if (piece_.size() + n > kPieceBytes && !flush()) return false;
        if (n >= kPieceBytes) return win::fwrite(p, 1, n, stream_) == n;
        piece_.insert(piece_.end(), p, p + n);
        return true;
    }

    bool flush() {
        const std::size_t n = piece_.size();
        const bool ok = n == 0 || win::fwrite(piece_.data(), 1, n, stream_) == n;
        piece_.clear();
        return ok;
    }

  private:
    FILE *stream_;
    std::vector<char> piece_;
};

}  // namespace mbkit::textio
