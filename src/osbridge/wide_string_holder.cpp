// WideStringHolder: convert, writable copy, release.
#include "osbridge/wide_string_holder.h"

#include <climits>
#include <cstring>

#include "frame/winsvc.h"
#include "osbridge/utf16_text.h"

namespace mbkit::osbridge {

// Every UTF-8 byte yields at most one UTF-16 unit, so L + 1 units always
// hold the conversion of L bytes and its terminator.
WideStringHolder &WideStringHolder::convert(const char *text) {
    release();
    const std::size_t length = std::strlen(text);
    WCHAR *target = inline_;
    if (length >= kInlineUnits) {
        // The converter counts in int; a text it cannot measure gets no block.
        target = length < INT_MAX
                     ? static_cast<WCHAR *>(win::heap_alloc((length + 1) * sizeof(WCHAR)))
                     : nullptr;
        if (target == nullptr) {
            converted_ = nullptr;
            failed_ = 1;
            return *this;
        }
    }
    converted_ = target;
    target[0] = 0;
    int units = 0;
    if (length > 0) {
        const int room = static_cast<int>(length + 1);
        units = win::MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(length), target, room);
    }
    target[units] = 0;
    return *this;
}

WCHAR *WideStringHolder::writable_copy() {
    const WCHAR *source = text();
    const std::size_t units = wide_length(source);
    if (units >= copy_capacity_) {
        if (is_heap_copy()) win::heap_free(copy_);
        copy_ = nullptr;
        copy_capacity_ = 0;
        copy_ = static_cast<WCHAR *>(win::heap_alloc((units + 1) * sizeof(WCHAR)));
        if (copy_ != nullptr) {
            copy_capacity_ = units + 1;
        } else {
            failed_ = 1;
            fallback_ = 0;
            copy_ = &fallback_;
        }
    }
    if (units < copy_capacity_) std::memcpy(copy_, source, (units + 1) * sizeof(WCHAR));
    return copy_;
}

void WideStringHolder::release() {
    if (is_heap_text()) win::heap_free(converted_);
    converted_ = nullptr;
    inline_[0] = 0;
    if (is_heap_copy()) win::heap_free(copy_);
    copy_ = nullptr;
    copy_capacity_ = 0;
    fallback_ = 0;
}

void WideStringHolder::wipe_and_release() {
    explicit_bzero(inline_, sizeof inline_);
    if (is_heap_text()) explicit_bzero(converted_, (wide_length(converted_) + 1) * sizeof(WCHAR));
    if (is_heap_copy()) explicit_bzero(copy_, copy_capacity_ * sizeof(WCHAR));
    release();
}

}  // namespace mbkit::osbridge
