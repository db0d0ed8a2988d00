// Message formatting for the catalog, in the active mode's encoding.
#include "util/catalog_format.h"

#include <cstring>

#include "frame/state.h"
#include "frame/winsvc.h"

namespace mbkit::util {

namespace {

// Converts a UTF-16 text with its NUL into out (at most size bytes); the
// length in bytes of the UTF-8 text now in out.
DWORD to_utf8(LPCWSTR text, char *out, DWORD size) {
    if (out == nullptr || size == 0) return 0;
    out[0] = '\0';
    int n = win::WideCharToMultiByte(CP_UTF8, 0, text, -1, out, static_cast<int>(size), nullptr,
                                     nullptr);
    if (n <= 0) {
        out[0] = '\0';  // a text that does not fit leaves nothing half-written behind
        return 0;
    }
    return static_cast<DWORD>(std::strlen(out));
}

}  // namespace

DWORD catalog_format_message(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPSTR buffer,
                             DWORD size, va_list *arguments) {
    if (!frame::utf8_mode())
        return win::FormatMessageA(flags, source, id, language, buffer, size, arguments);
    LPWSTR wide = nullptr;
    DWORD n = win::FormatMessageW(flags | FORMAT_MESSAGE_ALLOCATE_BUFFER, source, id, language,
                                  reinterpret_cast<LPWSTR>(&wide), size, arguments);
    DWORD result = 0;
    if (n != 0 && wide != nullptr) {
        if ((flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
            DWORD bytes = n * 4 + 1;
            auto *block = static_cast<char *>(win::LocalAlloc(LMEM_ZEROINIT, bytes));
            *reinterpret_cast<char **>(buffer) = block;
            result = to_utf8(wide, block, bytes);
        } else {
            result = to_utf8(wide, buffer, size);
        }
    }
    if (wide != nullptr) win::LocalFree(wide);
    return result;
}

}  // namespace mbkit::util
