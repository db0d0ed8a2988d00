// Case folding and splitting of registry names.
#include "frame/posix/registry_names.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "frame/posix/narrow_text.h"
#include "frame/posix/registry_store.h"

namespace mbkit::win::posix::reg {

namespace {

// Simple (one code point to one code point) folding keeps the length, as
// the registry's own comparison does; lone surrogates stay as they are.
std::u16string fold(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const auto n = static_cast<int32_t>(text.size());
    while (static_cast<int32_t>(i) < n) {
        int32_t at = static_cast<int32_t>(i);
        UChar32 c;
        // U16_NEXT moves at past one code point: two units for a surrogate pair, otherwise one.
        // Folding the halves of a pair separately would leave letters outside the BMP unfolded.
        U16_NEXT(text.data(), at, n, c);
        i = static_cast<std::size_t>(at);
        append_utf16(out, static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)));
    }
    return out;
}

// The high byte goes first so that comparing bytes gives code-unit order: U+00FF becomes 00 FF and
// U+0100 becomes 01 00, which sort correctly, while the little-endian FF 00 and 00 01 would swap
// them.
std::string to_be_bytes(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char16_t u : text) {
        out.push_back(static_cast<char>(u >> 8));
        out.push_back(static_cast<char>(u & 0xFF));
    }
    return out;
}

}  // namespace

std::string to_le_bytes(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char16_t u : text) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::u16string from_le_bytes(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into
        // the other half of the unit.
        auto lo = static_cast<unsigned char>(bytes[i]);
        auto hi = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return out;
}

Name make_name(std::u16string_view text) {
    return Name{to_le_bytes(text), to_be_bytes(fold(text))};
}

LSTATUS split_key_path(const WCHAR *path, std::vector<Name> &names) {
    names.clear();
    if (path == nullptr) return ERROR_SUCCESS;
    std::u16string_view rest(path, wide_length(path));
    while (!rest.empty()) {
        std::size_t cut = rest.find(u'\\');
        std::u16string_view part = rest.substr(0, cut);
        // A leading backslash, or two in a row, puts cut at 0 and ends here.
        if (part.empty()) return kErrorBadPathname;
        if (part.size() > kMaxKeyNameUnits) return ERROR_INVALID_PARAMETER;
        names.push_back(make_name(part));
        if (cut == std::u16string_view::npos) break;
        rest.remove_prefix(cut + 1);  // a trailing backslash leaves nothing
    }
    return ERROR_SUCCESS;
}

LSTATUS make_value_name(const WCHAR *text, Name &name) {
    std::u16string_view view = text ? std::u16string_view(text, wide_length(text)) : u"";
    if (view.size() > kMaxValueNameUnits) return ERROR_INVALID_PARAMETER;
    name = make_name(view);
    return ERROR_SUCCESS;
}

}  // namespace mbkit::win::posix::reg
