// Cutting texts to a byte count of their ANSI form.
#include "frame/posix/acp_fit.h"

#include "frame/posix/narrow_text.h"

namespace mbkit::win::posix {

// The longest whole-character prefix of text whose ANSI form has at most
// limit bytes (a binary search: longer prefixes never convert shorter).
std::optional<std::string> fit_to_acp(const std::u16string &text, std::size_t limit) {
    auto narrow_prefix = [&text](std::size_t units) {
        if (units > 0 && units < text.size() && text[units] >= 0xdc00 && text[units] <= 0xdfff)
            --units;  // never split a surrogate pair
        return wide_to_acp(text.substr(0, units).c_str());
    };
    auto whole = narrow_prefix(text.size());
    if (!whole || whole->size() <= limit) return whole;
    std::size_t low = 0, high = text.size();  // narrow_prefix(low) fits, high does not
    while (high - low > 1) {
        std::size_t mid = low + (high - low) / 2;
        auto prefix = narrow_prefix(mid);
        if (!prefix) return std::nullopt;
        if (prefix->size() <= limit)
            low = mid;
        else
            high = mid;
    }
    return narrow_prefix(low);
}

}  // namespace mbkit::win::posix
