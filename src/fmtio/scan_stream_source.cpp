// The character source over a stdio stream.
#include <sys/types.h>

#include <cstdio>
#include <limits>

#include "fmtio/scan_source.h"

namespace mbkit::fmtio {

namespace {

// Its address is the class id.
char g_stream_source_class_id = 0;

// Positions are 32-bit: a scan reads at most this many bytes of a stream.
constexpr std::size_t kMaxBuffered = std::numeric_limits<int32_t>::max() - 8;

bool is_continuation(uint8_t b) {
    return b >= 0x80 && b <= 0xBF;
}

// Continuation bytes announced by a lead byte 0xC0..0xFD.
int32_t trail_bytes(uint8_t lead) {
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

}  // namespace

XFILEForwardCharacterIterator::XFILEForwardCharacterIterator(std::FILE *stream)
    : stream_(stream), start_offset_(ftello(stream)) {}

XFILEForwardCharacterIterator::~XFILEForwardCharacterIterator() {
    give_back_unread();
}

// ICU's iterator boilerplate (==, !=, hashCode, class id) repeats in each source on purpose:
// moved into the shared base, C++20's reversed comparisons make == between sources ambiguous.
bool XFILEForwardCharacterIterator::operator==(const icu::ForwardCharacterIterator &that) const {
    return this == &that;
}

bool XFILEForwardCharacterIterator::operator!=(const icu::ForwardCharacterIterator &that) const {
    return this != &that;
}

int32_t XFILEForwardCharacterIterator::hashCode() const {
    return 19370730;
}

UClassID XFILEForwardCharacterIterator::getDynamicClassID() const {
    return &g_stream_source_class_id;
}

char16_t XFILEForwardCharacterIterator::nextPostInc() {
    return kDone;
}

bool XFILEForwardCharacterIterator::read_byte() {
    if (buffer_.size() >= kMaxBuffered) return false;
    int b = std::getc(stream_);
    if (b == EOF) return false;
    buffer_.push_back(static_cast<uint8_t>(b));
    return true;
}

// Makes sure the character at position_ is buffered whole: its first byte and,
// after a lead byte, the continuation bytes the stream has for it. A byte that
// ends a sequence early stays buffered and is decoded by the next read.
bool XFILEForwardCharacterIterator::fill_character() {
    if (static_cast<std::size_t>(position_) >= buffer_.size() && !read_byte()) return false;
    const uint8_t lead = buffer_[position_];
    if (lead < 0xC0 || lead > 0xFD) return true;
    const std::size_t needed = static_cast<std::size_t>(position_) + 1 + trail_bytes(lead);
    for (std::size_t i = position_ + 1; i < needed; ++i) {
        if (i == buffer_.size() && !read_byte()) break;
        if (!is_continuation(buffer_[i])) break;
    }
    return true;
}

UChar32 XFILEForwardCharacterIterator::next32PostInc() {
    if (pushed_back_ != 0) {
        UChar32 c = pushed_back_;
        pushed_back_ = 0;
        return c;
    }
    last_length_ = 0;
    if (!fill_character()) return kDone;
    // Malformed bytes read as kDone but are stepped over, so the next read
    // continues after them.
    int32_t index = position_;
    UChar32 c = decode_utf8(buffer_.data(), &index, static_cast<int32_t>(buffer_.size()));
    if (c != kDone) last_length_ = index - position_;
    position_ = index;
    return c;
}

UBool XFILEForwardCharacterIterator::hasNext() {
    return pushed_back_ != 0 || static_cast<std::size_t>(position_) < buffer_.size() ||
           !std::feof(stream_);
}

void XFILEForwardCharacterIterator::setMark() {
    mark_ = position_;
}

int32_t XFILEForwardCharacterIterator::resetToMark() {
    position_ = mark_;
    pushed_back_ = 0;
    last_length_ = 0;
    return 0;
}

int32_t XFILEForwardCharacterIterator::unget(UChar32 c) {
    if (c == kDone || c == -1) return -1;
    if (last_length_ > 0) {
        position_ = position_ > last_length_ ? position_ - last_length_ : 0;
        last_length_ = 0;
        pushed_back_ = 0;
        return c;
    }
    if (pushed_back_ != 0) return -1;
    pushed_back_ = c;
    return c;
}

int32_t XFILEForwardCharacterIterator::getPosition() const {
    return position_;
}

void XFILEForwardCharacterIterator::give_back_unread() {
    bool refused = false;
    for (std::size_t i = buffer_.size(); i > static_cast<std::size_t>(position_); --i) {
        if (std::ungetc(buffer_[i - 1], stream_) == EOF) {
            refused = true;
            break;
        }
    }
    if (!refused || start_offset_ < 0) return;
    if (fseeko(stream_, static_cast<off_t>(start_offset_), SEEK_SET) != 0) return;
    for (int32_t i = 0; i < position_; ++i) {
        if (std::getc(stream_) == EOF) break;
    }
}

}  // namespace mbkit::fmtio
