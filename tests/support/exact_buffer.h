// A heap block holding exactly the given bytes and nothing after them, so
// that under AddressSanitizer any read past the last byte is reported.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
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

}  // namespace mbkit::test
