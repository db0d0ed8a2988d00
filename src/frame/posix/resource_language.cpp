// The language fallback of resource lookups.
#include <algorithm>
#include <vector>

#include "frame/posix/message_source.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

namespace {

// Chooses which language of a PE resource to use. A request for a default language goes through
// fallback, which loosens the match step by step, while an explicit language must be present
// exactly.
bool has(const std::vector<uint16_t> &list, uint16_t language) {
    return std::find(list.begin(), list.end(), language) != list.end();
}

uint16_t fallback(const std::vector<uint16_t> &list, LANGID user) {
    if (has(list, user)) return user;
    WORD primary = PRIMARYLANGID(user);
    // For user 0x0C07 the primary is 0x07, so 0x0407 is tried, then 0x0007, then the first listed
    // language with that primary.
    for (WORD sub : {WORD{SUBLANG_DEFAULT}, WORD{0}})
        if (has(list, MAKELANGID(primary, sub))) return MAKELANGID(primary, sub);
    for (uint16_t language : list)
        if (PRIMARYLANGID(language) == primary) return language;
    // Needs a non-empty list; resource_language returns before calling when there are no
    // languages.
    return list.front();
}

}  // namespace

std::optional<uint16_t> resource_language(const PeImage &image, uint16_t type, uint16_t name,
                                          DWORD requested, DWORD &error) {
    std::vector<uint16_t> list = image.languages(type, name);
    if (list.empty()) {
        error =
            image.has_type(type) ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
        return std::nullopt;
    }
    if (requested == 0 || requested == LANG_USER_DEFAULT)
        return fallback(list, win::GetUserDefaultLangID());
    if (requested == LANG_SYSTEM_DEFAULT) return fallback(list, win::GetSystemDefaultLangID());
    // The range test precedes the cast, since 0x10409 would otherwise shrink to 0x0409 and could
    // match.
    if (requested <= 0xffff && has(list, static_cast<uint16_t>(requested)))
        return static_cast<uint16_t>(requested);
    error = ERROR_RESOURCE_LANG_NOT_FOUND;
    return std::nullopt;
}

}  // namespace mbkit::win::posix
