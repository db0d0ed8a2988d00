// The codeset part of a locale name ("language[.codeset][@modifier]") set to
// a Windows "cp" name.
#include <cstring>
#include <string_view>

#include "codeset/name_matching.h"
#include "codeset/name_tables.h"
#include "codeset/names.h"
#include "mbkit/codeset.h"

namespace mbkit::codeset {

namespace {

// The Windows part for an ISO 8859 codeset part, or the part unchanged.
std::string_view windows_part_of(std::string_view part) {
    if (part.find("8859") == std::string_view::npos) return part;
    for (const names::LocalePartRule &rule : names::kLocale8859Rules)
        if (part.find(rule.pattern) != std::string_view::npos) return rule.windows_part;
    return part;
}

// The part appended to a locale name without one. On a Western system it is
// "cp1252"; otherwise "big5" or "gb2312" for the two Chinese locales, and
// the Windows name of the system codeset for every other locale.
std::string_view system_part_of(const char *locale) {
    int system = system_codeset();
    if (system == kWesternId) return "cp1252";
    if (equal_ignoring_case(locale, "zh_TW")) return "big5";
    if (equal_ignoring_case(locale, "zh_CN")) return "gb2312";
    for (const names::IdName &row : names::kSystemLocaleParts)
        if (row.id == system) return row.name;
    return "cp1252";
}

char *append(char *at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

}  // namespace

}  // namespace mbkit::codeset

// The caller's buffer holds strlen(locale) + 8 bytes: with a "." the part
// never grows ("8859-1" and the like are no shorter than their "cp" names);
// without one at most "." and six characters are added.
extern "C" MBKIT_API int mblocalecodeset(const char *locale, char *out) {
    using namespace mbkit::codeset;
    if (locale == nullptr || out == nullptr) return 0;
    std::string_view name(locale);
    std::size_t dot = name.find('.');
    bool has_dot = dot != std::string_view::npos;
    std::size_t part_start = has_dot ? dot + 1 : 0;
    std::size_t at = name.find('@', part_start);
    std::size_t part_end = at != std::string_view::npos ? at : name.size();
    std::string_view part = name.substr(part_start, part_end - part_start);
    std::string_view modifier = name.substr(part_end);

    char *end = nullptr;
    if (has_dot) {
        end = append(out, name.substr(0, part_start));
        end = append(end, windows_part_of(part));
    } else {
        end = append(out, part);
        *end++ = '.';
        end = append(end, system_part_of(locale));
    }
    end = append(end, modifier);
    *end = '\0';
    return 0;
}
