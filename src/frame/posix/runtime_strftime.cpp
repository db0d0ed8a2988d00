// strftime and wcsftime: the C library's conversions (including the GNU
// %e, %k and %l that the locale formats use) with MSVCRT's argument checks:
// a null buffer, format or time gives 0 with EINVAL. A result that does not
// fit, or that memory runs out for (errno ENOMEM), gives 0 and an empty
// buffer. Both forms format through the C library's wide-character strftime,
// so the narrow form's text is in the ANSI code page like its format.
#include <unicode/utf16.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <new>
#include <optional>
#include <string>

#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

constexpr std::size_t kMaxResult = 1 << 16;  // units; longer results count as not fitting

std::wstring utf16_to_wchar(const std::u16string &text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1]))
            c = U16_GET_SUPPLEMENTARY(c, text[++i]);
        else if (U16_IS_SURROGATE(c))
            c = 0xFFFD;
        out += static_cast<wchar_t>(c);
    }
    return out;
}

std::u16string wchar_to_utf16(const std::wstring &text) {
    std::u16string out;
    for (wchar_t w : text) {
        auto c = static_cast<char32_t>(w);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        append_utf16(out, c);
    }
    return out;
}

// The formatted text. A space appended to the format tells an empty result
// from one that did not fit the C library's buffer, which then grows.
std::optional<std::u16string> format_time(const std::u16string &format, const struct tm *t) {
    std::wstring f = utf16_to_wchar(format) + L' ';
    for (std::size_t room = 256; room <= kMaxResult; room *= 4) {
        std::wstring out(room, L'\0');
        std::size_t n = std::wcsftime(out.data(), room, f.c_str(), t);
        if (n > 0) {
            out.resize(n - 1);
            return wchar_to_utf16(out);
        }
    }
    return std::nullopt;
}

template <typename Unit>
std::size_t store(const std::optional<std::basic_string<Unit>> &text, Unit *buffer,
                  std::size_t size) {
    if (!text || text->size() + 1 > size) {
        if (size > 0) buffer[0] = 0;
        return 0;
    }
    std::memcpy(buffer, text->c_str(), (text->size() + 1) * sizeof(Unit));
    return text->size();
}

}  // namespace

std::size_t strftime(char *buffer, std::size_t size, const char *format, const struct tm *t) {
    if (buffer == nullptr || format == nullptr || t == nullptr) {
        errno = EINVAL;
        return 0;
    }
    std::optional<std::string> text;
    try {
        auto wide_format = acp_to_wide(format);
        if (wide_format) {
            if (auto wide = format_time(*wide_format, t)) text = wide_to_acp(wide->c_str());
        }
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
    }
    return store(text, buffer, size);
}

std::size_t wcsftime(WCHAR *buffer, std::size_t size, const WCHAR *format, const struct tm *t) {
    if (buffer == nullptr || format == nullptr || t == nullptr) {
        errno = EINVAL;
        return 0;
    }
    std::optional<std::u16string> text;
    try {
        text = format_time(std::u16string(format), t);
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
    }
    return store(text, buffer, size);
}

}  // namespace mbkit::win::posix
