// Conversions between the ANSI code page and UTF-16 for the registry's
// narrow forms.
#include "frame/posix/registry_text.h"

#include <climits>

#include "frame/posix/narrow_text.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix::reg {

namespace {

// Empty text counts as ASCII, so the functions below convert it directly; the code-page calls
// treat a length of 0 as an error.
bool ascii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool ascii(std::u16string_view text) {
    for (char16_t u : text)
        if (u >= 0x80) return false;
    return true;
}

}  // namespace

std::optional<WideArg> widen_name(const char *name) {
    WideArg arg;
    if (name == nullptr) return arg;
    arg.present = true;
    std::string_view view(name);
    if (ascii(view)) {
        // Each byte is below 0x80 here, so copying it into a char16_t gives the right unit whether
        // or not char is signed.
        arg.text.assign(view.begin(), view.end());
        return arg;
    }
    auto wide = acp_to_wide(name);
    if (!wide) return std::nullopt;
    arg.text = std::move(*wide);
    return arg;
}

std::optional<std::u16string> widen_bytes(std::string_view bytes) {
    if (ascii(bytes)) return std::u16string(bytes.begin(), bytes.end());
    // The converter takes its length as an int; a larger size would turn into a wrong length in
    // the cast below.
    if (bytes.size() > INT_MAX) return std::nullopt;
    const UINT acp = win::GetACP();
    const int n = static_cast<int>(bytes.size());
    // The first call measures and the second fills. With an explicit length, NULs inside
    // REG_MULTI_SZ data are converted like other characters and none is appended.
    int units = win::MultiByteToWideChar(acp, 0, bytes.data(), n, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::u16string out(static_cast<std::size_t>(units), u'\0');
    units = win::MultiByteToWideChar(acp, 0, bytes.data(), n, out.data(), units);
    if (units <= 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(units));
    return out;
}

std::optional<std::string> narrow_units(std::u16string_view text) {
    if (ascii(text)) return std::string(text.begin(), text.end());
    if (text.size() > INT_MAX) return std::nullopt;
    const UINT acp = win::GetACP();
    const int n = static_cast<int>(text.size());
    // The byte count must be asked for, as it depends on the code page: U+00E9 takes one byte in
    // Windows-1252 and two in UTF-8.
    int bytes = win::WideCharToMultiByte(acp, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(bytes), '\0');
    bytes = win::WideCharToMultiByte(acp, 0, text.data(), n, out.data(), bytes, nullptr, nullptr);
    if (bytes <= 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(bytes));
    return out;
}

}  // namespace mbkit::win::posix::reg
