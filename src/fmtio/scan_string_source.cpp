// The character source over a NUL-terminated UTF-8 string.
#include "fmtio/scan_source.h"

namespace mbkit::fmtio {

namespace {
// Its address is the class id.
char g_string_source_class_id = 0;
}  // namespace

// Keeps pointers into text and copies nothing, so the bytes must outlive the iterator. end_ bounds
// the reads; no terminator is looked for.
XStringForwardCharacterIterator::XStringForwardCharacterIterator(const char *text,
                                                                 std::size_t length)
    : start_(text), current_(text), mark_(text), end_(text + length) {}

// ICU's iterator boilerplate (==, !=, hashCode, class id) repeats in each source on purpose:
// moved into the shared base, C++20's reversed comparisons make == between sources ambiguous.
bool XStringForwardCharacterIterator::operator==(const icu::ForwardCharacterIterator &that) const {
    return this == &that;
}

bool XStringForwardCharacterIterator::operator!=(const icu::ForwardCharacterIterator &that) const {
    return this != &that;
}

int32_t XStringForwardCharacterIterator::hashCode() const {
    return 19290422;
}

UClassID XStringForwardCharacterIterator::getDynamicClassID() const {
    return &g_string_source_class_id;
}

// UTF-16 units are not offered: the engine reads whole code points.
char16_t XStringForwardCharacterIterator::nextPostInc() {
    return kDone;
}

UChar32 XStringForwardCharacterIterator::next_multibyte() {
    last_length_ = 0;
    if (current_ >= end_) return kDone;
    const auto *bytes = reinterpret_cast<const uint8_t *>(current_);
    int32_t used = 0;
    UChar32 c = decode_utf8(bytes, &used, static_cast<int32_t>(end_ - current_));
    if (c == kDone) {
        // Malformed input ends the string for good.
        current_ = end_;
        return kDone;
    }
    current_ += used;
    last_length_ = used;
    return c;
}

UBool XStringForwardCharacterIterator::hasNext() {
    // True may still be followed by kDone, when the remaining bytes are malformed.
    return pushed_back_ != 0 || current_ < end_;
}

void XStringForwardCharacterIterator::setMark() {
    mark_ = current_;
}

int32_t XStringForwardCharacterIterator::resetToMark() {
    current_ = mark_;
    // A pushed-back character belongs to the abandoned position and would otherwise be read first.
    pushed_back_ = 0;
    last_length_ = 0;
    return 0;
}

int32_t XStringForwardCharacterIterator::unget(UChar32 c) {
    if (c == kDone || c == -1) return -1;
    // Right after a read, the step back ignores the value of c: a two-byte character read at
    // offset 3 moves current_ from 5 to 3. A second unget stores c instead, and a third returns
    // -1.
    if (last_length_ > 0) {
        current_ = (current_ - start_ > last_length_) ? current_ - last_length_ : start_;
        last_length_ = 0;
        pushed_back_ = 0;
        return c;
    }
    if (pushed_back_ != 0) return -1;
    pushed_back_ = c;
    return c;
}

int32_t XStringForwardCharacterIterator::getPosition() const {
    // Counted in bytes, without any pushed-back character.
    return static_cast<int32_t>(current_ - start_);
}

}  // namespace mbkit::fmtio
