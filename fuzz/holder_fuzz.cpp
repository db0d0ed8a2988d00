// The UTF-16 holder and the UTF-16 ⇄ UTF-8 primitives over arbitrary bytes:
// no crash, no access out of bounds (ASan), every result terminated within
// its bound, and a well-formed text comes back unchanged.
// Seeds: fuzz/corpus/holder_fuzz/.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "osbridge/utf16_text.h"
#include "osbridge/wide_string_holder.h"

using mbkit::osbridge::utf16ToUtf8;
using mbkit::osbridge::utf8ToUtf16;
using mbkit::osbridge::WideStringHolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1 || size > 8192) return 0;
    const int bound = data[0];  // the byte bound of the way back
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    const char *s = text.c_str();  // stops at an embedded NUL, as callers' strings do

    WideStringHolder holder;
    holder.convert(s);
    const WCHAR *wide = holder.text();
    const WCHAR *copy = holder.writable_copy();
    if (std::char_traits<char16_t>::compare(wide, copy, mbkit::osbridge::wide_length(wide) + 1) !=
        0)
        std::abort();

    std::vector<char> back(static_cast<std::size_t>(bound) + 1, '#');
    const int written = utf16ToUtf8(wide, back.data(), bound);
    if (back[static_cast<std::size_t>(bound)] != '#') std::abort();  // nothing past the bound
    if (bound > 0 && std::memchr(back.data(), '\0', static_cast<std::size_t>(bound)) == nullptr)
        std::abort();  // always terminated
    if (written != 0 && written != utf16ToUtf8(wide, back.data(), 0)) std::abort();

    // Through utf8ToUtf16 and back: terminated, and a text without
    // ill-formed bytes (nothing became U+FFFD) comes back unchanged.
    std::vector<WCHAR> units(text.size() + 1);
    if (utf8ToUtf16(s, units.data(), static_cast<int>(units.size())) > 0) {
        std::vector<char> round(std::strlen(s) * 3 + 1);
        if (utf16ToUtf8(units.data(), round.data(), static_cast<int>(round.size())) == 0)
            std::abort();
        const std::u16string converted(units.data());
        if (converted.find(u'\uFFFD') == std::u16string::npos && std::strcmp(round.data(), s) != 0)
            std::abort();
    }
    holder.wipe_and_release();
    return 0;
}
