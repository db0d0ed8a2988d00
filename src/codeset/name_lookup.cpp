// Codeset ids to names and back: converter-style names, MIME charset names,
// free-form names, alias names and the ISO 8859 to Windows rewrite.
#include <unicode/ucnv.h>

#include <cstring>

#include "codeset/name_matching.h"
#include "codeset/name_tables.h"
#include "codeset/names.h"
#include "mbkit/codeset.h"

namespace mbkit::codeset {

namespace {

// The first row with the id wins, so row order matters if an id occurs twice.
const char *name_of(int id, const names::IdName *rows, std::size_t count, const char *fallback) {
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].id == id) return rows[i].name;
    return fallback;
}

// The part of a name the UTF-8 test looks at: after the first "." or ";".
const char *codeset_part(const char *name) {
    // For "ja_JP.UTF-8" the test sees "UTF-8". Text in front of the separator is ignored, so
    // "UTF-8;x" does not count as UTF-8.
    const char *sep = std::strpbrk(name, ".;");
    return sep != nullptr ? sep + 1 : name;
}

// Both kinds of rule look for the pattern anywhere in the name; kExact only makes the search
// case-sensitive.
bool rule_matches(const char *name, const names::NameRule &rule) {
    if (rule.match == names::Case::kExact) return std::strstr(name, rule.pattern) != nullptr;
    return contains_ignoring_case(name, rule.pattern);
}

}  // namespace

bool is_utf8_name(const char *name) {
    if (name == nullptr) return false;
    const char *rest = codeset_part(name);
    // The substring tests accept text around the name, as in "UTF-8@x". The ICU comparison ignores
    // case and punctuation and so accepts "utf8", but only when that is the whole remaining part.
    return contains_ignoring_case(rest, "UTF-8") || contains_ignoring_case(rest, "UTF_8") ||
           ucnv_compareNames(rest, "UTF-8") == 0;
}

int codeset_by_name(const char *name) {
    if (name == nullptr || *name == '\0') return -1;
    if (is_utf8_name(name)) return kUtf8Id;
    // The first matching rule decides, so a pattern contained in a longer one must come after it
    // in the table.
    for (const names::NameRule &rule : names::kNameRules)
        if (rule_matches(name, rule)) return rule.id;
    return -1;
}

}  // namespace mbkit::codeset

using namespace mbkit::codeset;

extern "C" MBKIT_API void mbcodesetname(int id, char *out) {
    if (out == nullptr) return;
    out[0] = '\0';
    std::strcpy(out,
                name_of(id, names::kConverterNameRows, std::size(names::kConverterNameRows), ""));
}

extern "C" MBKIT_API const char *mbmimecharset(int id) {
    return name_of(id, names::kMimeCharsetRows, std::size(names::kMimeCharsetRows),
                   names::kMimeCharsetDefault);
}

extern "C" MBKIT_API int mbmimecodeset(const char *name) {
    if (name == nullptr || *name == '\0') return kWesternId;
    if (is_utf8_name(name)) return kUtf8Id;
    // Unlike the free-form lookup, this compares the whole name, so extra text around a charset
    // name leads to the Western default.
    for (const names::NameId &row : names::kMimeNameRows)
        if (equal_ignoring_case(name, row.name)) return row.id;
    return kWesternId;
}

extern "C" MBKIT_API int mbcodesetbyname(const char *name) {
    return codeset_by_name(name);
}

// Unknown, empty and null names all become the Western id; mbcodesetbyname keeps them apart by
// returning -1.
extern "C" MBKIT_API int mbcodesetid(const char *name) {
    int id = codeset_by_name(name);
    return id < 0 ? kWesternId : id;
}

extern "C" MBKIT_API void mbcodesetalias(char *out, int id) {
    if (out == nullptr) return;
    // The table has no count: a row with an empty icu_name ends it, so new rows must go before
    // that one.
    for (const names::AliasRow *row = names::kAliasTable; row->icu_name[0] != '\0'; ++row) {
        if (row->id == id) {
            std::strcpy(out, row->alias);
            return;
        }
    }
    out[0] = '\0';
}

extern "C" MBKIT_API char *mbiso8859towindows(char *name) {
    if (name == nullptr) return nullptr;
    char *found = std::strstr(name, "8859");
    if (found == nullptr) return nullptr;
    // Only a name equal to r.from as a whole, case included, is rewritten. The new name overwrites
    // the old one, so the caller's buffer must have room for it.
    for (const names::Rewrite &r : names::kIso8859ToWindows) {
        if (std::strcmp(name, r.from) == 0) {
            std::strcpy(name, r.to);
            return nullptr;
        }
    }
    // A non-null result points at "8859" inside the unchanged name; null means either that it was
    // absent or that the name was rewritten.
    return found;
}
