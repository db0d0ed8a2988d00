// Message boxes on POSIX: one line "caption: text" on standard error, and
// the answer IDOK, as if the user had pressed OK. The narrow form's texts are
// in the ANSI code page; standard error gets UTF-8.
#include <cstdio>
#include <string>
#include <vector>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// UTF-16 text to UTF-8; invalid units become U+FFFD.
std::string to_utf8(LPCWSTR text) {
    if (text == nullptr) return {};
    int n = win::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    win::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

std::vector<WCHAR> from_acp(LPCSTR text) {
    if (text == nullptr) return {};
    UINT acp = win::GetACP();
    int n = win::MultiByteToWideChar(acp, 0, text, -1, nullptr, 0);
    if (n <= 0) return {0};
    std::vector<WCHAR> out(static_cast<std::size_t>(n), 0);
    win::MultiByteToWideChar(acp, 0, text, -1, out.data(), n);
    return out;
}

}  // namespace

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
    try {
        std::string line = to_utf8(caption) + ": " + to_utf8(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    } catch (...) {
        // Out of memory: the box is not shown; the answer stays the same.
    }
    return IDOK;
}

int MessageBoxA(HWND window, LPCSTR text, LPCSTR caption, UINT type) {
    try {
        std::vector<WCHAR> wide_text = from_acp(text);
        std::vector<WCHAR> wide_caption = from_acp(caption);
        return MessageBoxW(window, text ? wide_text.data() : nullptr,
                           caption ? wide_caption.data() : nullptr, type);
    } catch (...) {
        return IDOK;
    }
}

}  // namespace mbkit::win::posix
