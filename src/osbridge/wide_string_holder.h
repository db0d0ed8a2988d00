// WideStringHolder: the UTF-16 form of one UTF-8 argument for the length of
// one wrapper call.
//
// Texts of fewer than 128 bytes convert into the inline buffer; longer ones
// take one heap block of exactly L + 1 units. The writable copy takes one
// further block sized to the text. Heap blocks come from the seam's memory
// family (win::heap_alloc), so tests can fail any one of them. When a block
// cannot be had the holder hands out an empty string and keeps its failure
// flag set for good (a holder serves one argument).
#pragma once

#include <cstdint>

#include "mbkit/wintypes.h"

namespace mbkit::osbridge {

class WideStringHolder {
  public:
    static constexpr std::size_t kInlineUnits = 128;

    WideStringHolder() = default;
    ~WideStringHolder() { release(); }
    WideStringHolder(const WideStringHolder &) = delete;
    WideStringHolder &operator=(const WideStringHolder &) = delete;

    // Converts a non-null UTF-8 text; the previous contents are released.
    WideStringHolder &convert(const char *text);

    // The converted text itself (null when its block could not be had).
    const WCHAR *converted() const { return converted_; }
    // The converted text, or an empty string in its place.
    const WCHAR *text() const { return converted_ != nullptr ? converted_ : &kEmpty; }

    // A separately allocated, exactly sized, writable copy of the converted
    // text; the fallback unit (an empty string) when it cannot be allocated.
    WCHAR *writable_copy();

    // Frees what the holder allocated; the failure flag stays.
    void release();
    // Overwrites every unit that held the text (inline buffer, heap block,
    // copy), then releases: for passwords.
    void wipe_and_release();

    bool failed() const { return failed_ != 0; }
    bool uses_inline_buffer() const { return converted_ == inline_; }

  private:
    static constexpr WCHAR kEmpty = 0;

    bool is_heap_text() const { return converted_ != nullptr && converted_ != inline_; }
    bool is_heap_copy() const { return copy_ != nullptr && copy_ != &fallback_; }

    WCHAR *converted_ = nullptr;
    WCHAR *copy_ = nullptr;
    std::uint64_t copy_capacity_ = 0;
    WCHAR inline_[kInlineUnits] = {};
    WCHAR fallback_ = 0;
    std::uint8_t failed_ = 0;
};

// Converted argument: null stays null, anything else through a holder.
inline const WCHAR *converted_or_null(WideStringHolder &h, const char *text) {
    return text != nullptr ? h.convert(text).text() : nullptr;
}
inline WCHAR *copy_or_null(WideStringHolder &h, const char *text) {
    return text != nullptr ? h.convert(text).writable_copy() : nullptr;
}

// A holder for a secret: wiped before release, whatever path the call takes.
class SecretHolder {
  public:
    SecretHolder() = default;
    ~SecretHolder() { holder_.wipe_and_release(); }
    SecretHolder(const SecretHolder &) = delete;
    SecretHolder &operator=(const SecretHolder &) = delete;
    WideStringHolder &holder() { return holder_; }

  private:
    WideStringHolder holder_;
};

}  // namespace mbkit::osbridge
