// A heap block holding exactly the given bytes and nothing after them, so
// that under AddressSanitizer any read past the last byte is reported.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace mbkit::test {

class ExactBuffer {
  public:
    explicit ExactBuffer(std::string_view bytes)
        : size_(bytes.size()), data_(new char[bytes.size()]) {
        if (size_ != 0) std::memcpy(data_.get(), bytes.data(), size_);
    }
    const char *data() const { return data_.get(); }
    std::size_t size() const { return size_; }

  private:
    std::size_t size_;
    std::unique_ptr<char[]> data_;
};

// A NUL-terminated copy of text (up to its first NUL) in a heap block of
// exactly strlen + 1 bytes, so that ASan reports any read past the terminator.
class ExactString {
  public:
    explicit ExactString(const std::string &text)
        : len_(std::strlen(text.c_str())), buf_(new char[len_ + 1]) {
        std::memcpy(buf_.get(), text.c_str(), len_ + 1);
    }
    char *get() { return buf_.get(); }
    const char *get() const { return buf_.get(); }
    std::size_t size() const { return len_; }
    std::string str() const { return std::string(buf_.get()); }

  private:
    std::size_t len_;
    std::unique_ptr<char[]> buf_;
};

}  // namespace mbkit::test
