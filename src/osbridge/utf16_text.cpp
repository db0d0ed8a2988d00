// UTF-16 ⇄ UTF-8 through the seam's converter (code page 65001).
#include "osbridge/utf16_text.h"

#include "frame/winsvc.h"

namespace mbkit::osbridge {

int utf16ToUtf8(const WCHAR *wide, char *out, int size) {
    if (out == nullptr || size < 0) return 0;
    if (wide == nullptr) {
        if (size > 0) out[0] = '\0';
        return 0;
    }
    if (size == 0) return win::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0);
    const int written = win::WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, size);
    // The converter may have filled the buffer partly before it gave up.
    if (written == 0) out[0] = '\0';
    return written;
}

int utf8ToUtf16(const char *text, WCHAR *out, int size) {
    if (text == nullptr || out == nullptr || size < 0) return 0;
    const int written = win::MultiByteToWideChar(CP_UTF8, 0, text, -1, out, size);
    if (written == 0 && size > 0) out[0] = 0;
    return written;
}

std::size_t wide_length(const WCHAR *text, std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && text[n] != 0)
        ++n;
    return n;
}

}  // namespace mbkit::osbridge
