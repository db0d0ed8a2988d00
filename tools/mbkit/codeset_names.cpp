/*
 * Turns codeset names into ids and ids back into names, for command arguments and for the printed
 * list. A name goes to mbcodesetbyname first and to the alias table second. That same lookup
 * decides under which id the list files a name and whether a library name may be shown for an id,
 * so reading, listing and display agree.
 */
#include "codeset_names.h"

#include <strings.h>

#include <map>
#include <vector>

#include "codeset/name_tables.h"
#include "codeset/registry.h"
#include "commands.h"
#include "mbkit/codeset.h"

namespace mbkit::tool {

namespace {

namespace names = codeset::names;

// Names that differ only in case count as duplicates, and the first spelling added stays. A list
// is created only when a name is about to go into it, so no entry of the map is empty.
void add_name(std::map<int, std::vector<std::string>> &by_id, const char *name) {
    if (name == nullptr || name[0] == '\0') return;
    int id = codeset_by_name(name);  // listed under what the name really gives
    if (id < 0) return;
    std::vector<std::string> &list = by_id[id];
    for (const std::string &known : list)
        if (strcasecmp(known.c_str(), name) == 0) return;
    list.emplace_back(name);
}

// Every name of the library's tables, grouped by the codeset it denotes.
std::map<int, std::vector<std::string>> names_by_codeset() {
    std::map<int, std::vector<std::string>> by_id;
    for (const names::IdName &row : names::kConverterNameRows)
        add_name(by_id, row.name);
    // A row with an empty icu_name ends this table, here and in codeset_by_name.
    for (const names::AliasRow *row = names::kAliasTable; row->icu_name[0] != '\0'; ++row)
        add_name(by_id, row->alias);
    for (const names::CodePage &row : names::kCodePages)
        add_name(by_id, row.short_name);
    for (const names::IdName &row : names::kSystemLocaleParts)
        add_name(by_id, row.name);
    return by_id;
}

}  // namespace

int codeset_by_name(const std::string &name) {
    int id = mbcodesetbyname(name.c_str());
    if (id >= 0) return id;
    for (const names::AliasRow *row = names::kAliasTable; row->icu_name[0] != '\0'; ++row)
        if (strcasecmp(row->alias, name.c_str()) == 0) return row->id;
    return -1;
}

int codeset_argument(const char *command, const char *option, const std::string &name) {
    int id = codeset_by_name(name);
    // The status from usage_error is dropped here, so the caller learns of the failure only
    // through the negative id.
    if (id < 0)
        usage_error(command, "unknown codeset '" + name + "' for " + option +
                                 " (see 'mbkit convert --list')");
    return id;
}

std::string display_name(int id) {
    char alias[names::kAliasNameRoom] = "";
    mbcodesetalias(alias, id);
    // An alias that reads back as another id, or as none, is passed over for the next source.
    if (alias[0] != '\0' && codeset_by_name(alias) == id) return alias;
    char name[names::kConverterNameRoom] = "";
    mbcodesetname(id, name);
    if (name[0] != '\0' && codeset_by_name(name) == id) return name;
    auto by_id = names_by_codeset();
    // front() is the name from the earliest table, in the order names_by_codeset walks them.
    if (auto it = by_id.find(id); it != by_id.end()) return it->second.front();
    return "codeset " + std::to_string(id);
}

void print_codeset_names(FILE *out) {
    std::fprintf(out, "%-3s %-13s %s\n", "id", "codeset", "names accepted");
    // The map is ordered by key, so the ids come out ascending.
    for (const auto &[id, list] : names_by_codeset()) {
        std::string line;
        for (const std::string &n : list)
            line += (line.empty() ? "" : " ") + n;
        if (!mbcanconvert(id, 65)) line += "  (not convertible)";
        std::fprintf(out, "%-3d %-13s %s\n", id, display_name(id).c_str(), line.c_str());
    }
    std::fputs(
        "\nOther spellings are read by the same rules (substrings, mostly ignoring\n"
        "case): sjis, Shift_JIS, euc-jp, utf8, big5, ISO-8859-5 or cp1251 all work.\n",
        out);
}

}  // namespace mbkit::tool
