// Conversions between the ANSI code page, UTF-8 and UTF-16 for the POSIX
// layer, through the seam's code-page converters.
#include "frame/posix/narrow_text.h"

#include <new>

#include "frame/winsvc.h"

namespace mbkit::win::posix {

namespace {

std::optional<std::u16string> to_wide(UINT codepage, const char *text) {
    if (text == nullptr) return std::nullopt;
    if (*text == '\0') return std::u16string();
    int n = win::MultiByteToWideChar(codepage, 0, text, -1, nullptr, 0);
    if (n <= 0) return std::nullopt;
    try {
        std::u16string out(static_cast<std::size_t>(n), u'\0');
        n = win::MultiByteToWideChar(codepage, 0, text, -1, out.data(), n);
        if (n <= 0) return std::nullopt;
        out.resize(static_cast<std::size_t>(n - 1));
        return out;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

std::optional<std::string> from_wide(UINT codepage, const WCHAR *text) {
    if (text == nullptr) return std::nullopt;
    if (*text == 0) return std::string();
    int n = win::WideCharToMultiByte(codepage, 0, text, -1, nullptr, 0);
    if (n <= 0) return std::nullopt;
    try {
        std::string out(static_cast<std::size_t>(n), '\0');
        n = win::WideCharToMultiByte(codepage, 0, text, -1, out.data(), n);
        if (n <= 0) return std::nullopt;
        out.resize(static_cast<std::size_t>(n - 1));
        return out;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

}  // namespace

std::size_t wide_length(const WCHAR *text) {
    std::size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

std::optional<std::string> wide_to_utf8(const WCHAR *text) {
    return from_wide(CP_UTF8, text);
}

std::optional<std::u16string> utf8_to_wide(const char *text) {
    return to_wide(CP_UTF8, text);
}

std::optional<std::u16string> acp_to_wide(const char *text) {
    return to_wide(win::GetACP(), text);
}

std::optional<std::string> wide_to_acp(const WCHAR *text) {
    return from_wide(win::GetACP(), text);
}

// The copy of a text, nothing when memory runs out (as the conversions give).
static std::optional<std::string> copy_of(const char *text) {
    try {
        return std::string(text);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

std::optional<std::string> acp_to_utf8(const char *text) {
    if (text != nullptr && win::GetACP() == CP_UTF8) return copy_of(text);
    auto wide = acp_to_wide(text);
    if (!wide) return std::nullopt;
    return wide_to_utf8(wide->c_str());
}

std::optional<std::string> utf8_to_acp(const char *text) {
    if (text != nullptr && win::GetACP() == CP_UTF8) return copy_of(text);
    auto wide = utf8_to_wide(text);
    if (!wide) return std::nullopt;
    return wide_to_acp(wide->c_str());
}

}  // namespace mbkit::win::posix
