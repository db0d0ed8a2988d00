// u8FormatMessage: the wide routine always allocates the UTF-16 text; the
// UTF-8 text goes into a LocalAlloc block of n * 4 + 1 bytes (allocate flag)
// or into the caller's buffer of nSize bytes. The result counts UTF-8 bytes.
#include <cstring>

#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::WideStringHolder;

namespace {

// Frees the text the wide routine allocated.
struct LocalText {
    WCHAR *units = nullptr;
    ~LocalText() {
        if (units != nullptr) win::LocalFree(units);
    }
};

// The message into a new local block stored through slot.
DWORD into_new_block(const WCHAR *text, DWORD units, LPSTR *slot) {
    const std::size_t bytes = static_cast<std::size_t>(units) * 4 + 1;
    if (bytes > static_cast<std::size_t>(INT_MAX)) return osbridge::out_of_memory<DWORD>(0);
    auto *block = static_cast<char *>(win::LocalAlloc(LMEM_ZEROINIT, bytes));
    *slot = block;
    if (block == nullptr) return 0;
    osbridge::utf16ToUtf8(text, block, static_cast<int>(bytes));
    return static_cast<DWORD>(std::strlen(block));
}

// The message into the caller's buffer of size bytes: an empty string and 0
// with ERROR_INSUFFICIENT_BUFFER when it does not fit; never measured past size.
DWORD into_caller_buffer(const WCHAR *text, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const int bound = osbridge::bound_of(size);
    if (osbridge::utf16ToUtf8(text, buffer, bound) == 0) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return static_cast<DWORD>(strnlen(buffer, static_cast<std::size_t>(bound)));
}

}  // namespace

extern "C" MBKIT_API DWORD u8FormatMessage(DWORD flags, LPCVOID source, DWORD message_id,
                                           DWORD language_id, LPSTR buffer, DWORD size,
                                           va_list *arguments) {
    if (!frame::utf8_mode())
        return win::FormatMessageA(flags, source, message_id, language_id, buffer, size, arguments);
    const bool allocate = (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0;
    if (allocate && buffer == nullptr) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WideStringHolder format;
    if ((flags & FORMAT_MESSAGE_FROM_STRING) != 0 && source != nullptr) {
        source = format.convert(static_cast<const char *>(source)).text();
        if (format.failed()) return osbridge::out_of_memory<DWORD>(0);
    }
    LocalText wide;
    const DWORD units =
        win::FormatMessageW(flags | FORMAT_MESSAGE_ALLOCATE_BUFFER, source, message_id, language_id,
                            reinterpret_cast<LPWSTR>(&wide.units), size, arguments);
    if (units == 0) return 0;
    if (allocate) return into_new_block(wide.units, units, reinterpret_cast<LPSTR *>(buffer));
    return into_caller_buffer(wide.units, buffer, size);
}
