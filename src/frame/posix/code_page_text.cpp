// Decoding of ANSI resource texts in a Windows code page, through the seam's
// converter.
#include "frame/posix/message_source.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

std::optional<std::u16string> decode_code_page(UINT page, Bytes bytes) {
    std::size_t length = 0;
    while (length < bytes.size() && bytes[length] != 0)
        ++length;
    if (length == 0) return std::u16string();
    if (length > 0x7fffffff) return std::nullopt;
    const char *text = reinterpret_cast<const char *>(bytes.data());
    int n = win::MultiByteToWideChar(page, 0, text, static_cast<int>(length), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    n = win::MultiByteToWideChar(page, 0, text, static_cast<int>(length), out.data(), n);
    if (n <= 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace mbkit::win::posix
