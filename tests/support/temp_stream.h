// An anonymous temporary stream holding given bytes, for the tests that read
// or write through a FILE; closed (and gone) with the object.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mbkit::test {

class TempStream {
  public:
    // The bytes written, the stream positioned at offset.
    explicit TempStream(const std::string &bytes = "", long offset = 0) : file_(std::tmpfile()) {
        if (file_ == nullptr) {
            ADD_FAILURE() << "no temporary stream";
            return;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::fseek(file_, offset, SEEK_SET);
    }
    ~TempStream() {
        if (file_ != nullptr) std::fclose(file_);
    }
    TempStream(const TempStream &) = delete;
    TempStream &operator=(const TempStream &) = delete;

    std::FILE *get() const { return file_; }

    // The bytes from the current position to the end.
    std::string rest() const {
        std::string out;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_))
            out.push_back(static_cast<char>(c));
        return out;
    }

  private:
    std::FILE *file_;
};

}  // namespace mbkit::test
