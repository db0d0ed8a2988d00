/*
 * Turns a codeset name typed by the user into a ToolCodeset, which carries the library's id, the
 * ICU converter name and a display name. Lookups go through name_index, a map in lower case built
 * once from the table here and the library's own tables, where the first source to bring a name
 * wins. to_codeset then completes the row that was found. For unknown names codeset_argument adds
 * the nearest name from the local table to its error, and print_codeset_names groups the whole
 * index by conversion for the listing.
 */
#include "codeset_names.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "codeset/name_tables.h"
#include "codeset/registry.h"
#include "commands.h"

namespace mbkit::tool {

namespace {

namespace names = codeset::names;

// One accepted name. icu is null where the registry's converter of id is the
// right one; set where the registry's descriptor stands in for a repertoire
// it does not carry (Latin-1 and Latin-9 share windows-1252's descriptor,
// ASCII has none) and for the Unicode forms only the tool converts.
struct NameRow {
    const char *name;
    // The index into the library's table of codesets, or -1 for Unicode forms that have no entry
    // there.
    int id;
    const char *icu;
};

// The first row of each codeset gives its display name.
constexpr NameRow kNameRows[] = {
    {"utf-8", 65, nullptr},
    {"utf8", 65, nullptr},
    {"utf-16", 64, "UTF-16"},
    {"utf16", 64, "UTF-16"},
    {"utf-16le", -1, "UTF-16LE"},
    {"utf-16be", -1, "UTF-16BE"},
    {"utf-32", -1, "UTF-32"},
    {"utf32", -1, "UTF-32"},
    {"utf-32le", -1, "UTF-32LE"},
    {"utf-32be", -1, "UTF-32BE"},
    {"shift_jis", 5, nullptr},
    {"sjis", 5, nullptr},
    {"shift-jis", 5, nullptr},
    {"cp932", 5, nullptr},
    {"windows-31j", 5, nullptr},
    {"ms932", 5, nullptr},
    {"ms_kanji", 5, nullptr},
    {"csshiftjis", 5, nullptr},
    {"x-sjis", 5, nullptr},
    {"euc-jp", 4, nullptr},
    {"eucjp", 4, nullptr},
    {"euc_jp", 4, nullptr},
    {"ujis", 4, nullptr},
    {"x-euc-jp", 4, nullptr},
    {"iso-2022-jp", 3, nullptr},
    {"jis", 3, nullptr},
    {"iso2022jp", 3, nullptr},
    {"csiso2022jp", 3, nullptr},
    {"windows-1252", 0, nullptr},
    {"cp1252", 0, nullptr},
    {"us-ascii", 0, "US-ASCII"},
    {"ascii", 0, "US-ASCII"},
    {"ansi_x3.4-1968", 0, "US-ASCII"},
    {"iso-8859-1", 1, "ISO-8859-1"},
    {"latin1", 1, "ISO-8859-1"},
    {"iso8859-1", 1, "ISO-8859-1"},
    {"iso_8859-1", 1, "ISO-8859-1"},
    {"l1", 1, "ISO-8859-1"},
    {"iso-8859-15", 2, "ISO-8859-15"},
    {"latin9", 2, "ISO-8859-15"},
    {"latin-9", 2, "ISO-8859-15"},
    {"iso8859-15", 2, "ISO-8859-15"},
    {"iso-8859-2", 14, nullptr},
    {"iso-8859-3", 15, nullptr},
    {"iso-8859-4", 16, nullptr},
    {"iso-8859-5", 17, nullptr},
    {"iso-8859-6", 18, nullptr},
    {"iso-8859-7", 19, nullptr},
    {"iso-8859-8", 20, nullptr},
    {"iso-8859-9", 21, nullptr},
    {"iso-8859-10", 22, nullptr},
    {"iso-8859-11", 31, nullptr},
    {"iso-8859-13", 33, nullptr},
    {"iso-8859-14", 34, nullptr},
    {"iso8859-2", 14, nullptr},
    {"iso8859-3", 15, nullptr},
    {"iso8859-4", 16, nullptr},
    {"iso8859-5", 17, nullptr},
    {"iso8859-6", 18, nullptr},
    {"iso8859-7", 19, nullptr},
    {"iso8859-8", 20, nullptr},
    {"iso8859-9", 21, nullptr},
    {"iso8859-10", 22, nullptr},
    {"iso8859-11", 31, nullptr},
    {"iso8859-13", 33, nullptr},
    {"iso8859-14", 34, nullptr},
    {"latin2", 14, nullptr},
    {"latin3", 15, nullptr},
    {"latin4", 16, nullptr},
    {"latin5", 21, nullptr},
    {"latin6", 22, nullptr},
    {"windows-1250", 23, nullptr},
    {"cp1250", 23, nullptr},
    {"windows-1251", 24, nullptr},
    {"cp1251", 24, nullptr},
    {"windows-1253", 25, nullptr},
    {"cp1253", 25, nullptr},
    {"windows-1254", 26, nullptr},
    {"cp1254", 26, nullptr},
    {"windows-1255", 27, nullptr},
    {"cp1255", 27, nullptr},
    {"windows-1256", 28, nullptr},
    {"cp1256", 28, nullptr},
    {"windows-1257", 29, nullptr},
    {"cp1257", 29, nullptr},
    {"windows-1258", 30, nullptr},
    {"cp1258", 30, nullptr},
    {"windows-874", 40, nullptr},
    {"cp874", 40, nullptr},
    {"gb2312", 7, nullptr},
    {"gbk", 7, "windows-936"},
    {"cp936", 7, "windows-936"},
    {"windows-936", 7, "windows-936"},
    {"euc-cn", 8, nullptr},
    {"euccn", 8, nullptr},
    {"big5", 9, nullptr},
    {"big-5", 9, nullptr},
    {"cp950", 9, nullptr},
    {"csbig5", 9, nullptr},
    {"euc-tw", 10, nullptr},
    {"euctw", 10, nullptr},
    {"uhc", 11, nullptr},
    {"cp949", 11, nullptr},
    {"windows-949", 11, nullptr},
    {"ks_c_5601-1987", 11, nullptr},
    {"euc-kr", 13, nullptr},
    {"euckr", 13, nullptr},
    {"iso-2022-cn", 41, nullptr},
    {"iso-2022-kr", 42, nullptr},
};

// tolower is undefined for negative values, so each char goes through unsigned char first. Names
// with bytes above 0x7f can reach this from the command line.
std::string lower(const std::string &s) {
    std::string l = s;
    for (char &c : l)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

// Guards every index into g_table.by_id. The -1 of the tool's own Unicode forms fails here.
bool valid_registry_id(int id) {
    return id >= 0 && id < codeset::kCodesetCount;
}

// Every accepted name in lower case with its row: the table above, then the
// names of the library's own tables (converter-style names, alias names,
// short code-page names, Windows locale parts) each with the id that table
// gives it, where the table above does not have the name already.
const std::map<std::string, NameRow> &name_index() {
    // Built on the first call and shared from then on. The rows keep pointers to the names and do
    // not copy them, so the source tables must live as long as the map.
    static const std::map<std::string, NameRow> index = [] {
        std::map<std::string, NameRow> m;
        auto add = [&m](const char *name, int id, const char *icu) {
            // emplace leaves an existing key alone, so the order of the loops below decides who
            // wins: "gbk" keeps its windows-936 converter from kNameRows even if a library table
            // lists it again. Null and empty names are skipped.
            if (name != nullptr && name[0] != '\0') m.emplace(lower(name), NameRow{name, id, icu});
        };
        for (const NameRow &r : kNameRows)
            add(r.name, r.id, r.icu);
        for (const names::IdName &r : names::kConverterNameRows)
            add(r.name, r.id, nullptr);
        // This table is walked by pointer up to the row whose icu_name is empty, so that end row
        // must stay last.
        for (const names::AliasRow *r = names::kAliasTable; r->icu_name[0] != '\0'; ++r)
            add(r->alias, r->id, nullptr);
        for (const names::CodePage &r : names::kCodePages)
            add(r.short_name, r.id, nullptr);
        for (const names::IdName &r : names::kSystemLocaleParts)
            add(r.name, r.id, nullptr);
        return m;
    }();
    return index;
}

ToolCodeset to_codeset(const NameRow &row) {
    ToolCodeset c;
    c.id = row.id;
    const char *registry = nullptr;
    if (valid_registry_id(row.id)) registry = codeset::g_table.by_id[row.id]->converter;
    // The row's own converter comes first, then the registry's. With neither, icu is an empty
    // string and not null, which lets print_codeset_names compare and print it directly.
    c.icu = row.icu != nullptr ? row.icu : (registry != nullptr ? registry : "");
    c.own_icu = row.icu != nullptr;
    c.name = row.name;
    // The first table row with the same id and converter gives the name, so "latin1" is shown as
    // "iso-8859-1". Comparing the id alone would merge "gbk" with "gb2312", which share id 7. If
    // no row matches, the name set above stays.
    for (const NameRow &r : kNameRows)  // the display name of the same conversion
        if (r.id == row.id &&
            (r.icu == row.icu || (r.icu && row.icu && !strcasecmp(r.icu, row.icu)))) {
            c.name = r.name;
            break;
        }
    return c;
}

// Edit distance of two short names, ignoring '-', '_' and '.'.
std::size_t distance(const std::string &a, const std::string &b) {
    // Removing the separators first makes "utf_8" and "utf-8" equal, so only differences in
    // letters and digits count.
    auto strip = [](const std::string &s) {
        std::string t;
        for (char c : s)
            if (c != '-' && c != '_' && c != '.') t += c;
        return t;
    };
    std::string x = strip(a), y = strip(b);
    // One row of the edit-distance table is enough: after pass i, row[j] is the distance between
    // the first i characters of x and the first j of y.
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        // diagonal holds the value that row[j - 1] had in the previous pass, which would otherwise
        // be lost when the row is overwritten in place.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            std::size_t up = row[j];
            // The cheapest of dropping a character of x, adding one of y, or replacing one, which
            // costs nothing when both are equal. "sjiz" against "sjis" ends at 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            diagonal = up;
        }
    }
    return row[y.size()];
}

}  // namespace

// On false, out is left as it was.
bool find_codeset(const std::string &name, ToolCodeset &out) {
    const auto &index = name_index();
    auto it = index.find(lower(name));
    if (it == index.end()) return false;
    out = to_codeset(it->second);
    return true;
}

std::string suggest_codeset(const std::string &name) {
    std::string wanted = lower(name), best;
    // The comparison below is strict, so at most two edits are accepted. On a tie the earlier row
    // stays: "utf-9" gives "utf-8". Only kNameRows is searched, so names known just to the
    // library's tables are never suggested.
    std::size_t best_distance = 3;  // farther names are no suggestion
    for (const NameRow &r : kNameRows) {
        std::size_t d = distance(wanted, r.name);
        if (d < best_distance) {
            best_distance = d;
            best = r.name;
        }
    }
    return best;
}

bool codeset_argument(const char *command, const char *option, const std::string &name,
                      ToolCodeset &out) {
    if (find_codeset(name, out)) return true;
    std::string message = "unknown codeset '" + name + "' for " + option;
    std::string near = suggest_codeset(name);
    if (!near.empty()) message += " (did you mean '" + near + "'?)";
    message += "; 'mbkit convert --list' shows the names";
    // The status returned by usage_error is not passed on. The caller has to turn the false into
    // its own exit status.
    usage_error(command, message);
    return false;
}

// Looks at the id alone, so a shared id gives the name of its first row: 7 is "gb2312", never
// "gbk". An id that is not in the table comes out as "codeset" and its number.
std::string display_name(int id) {
    for (const NameRow &r : kNameRows)
        if (r.id == id) return r.name;
    return "codeset " + std::to_string(id);
}

bool print_codeset_names(FILE *out) {
    // Grouped by conversion (registry id and converter), in table order.
    std::vector<std::pair<ToolCodeset, std::string>> groups;
    // The map is sorted by name, so the names within each group come out in alphabetical order.
    for (const auto &[key, row] : name_index()) {
        ToolCodeset c = to_codeset(row);
        auto same = [&c](const auto &g) {
            // The converter names are compared as text, since equal names from different tables
            // may be different pointers.
            return g.first.id == c.id && std::string(g.first.icu) == c.icu;
        };
        auto it = std::find_if(groups.begin(), groups.end(), same);
        if (it == groups.end()) {
            groups.emplace_back(c, "");
            // emplace_back can move the vector's storage, so the iterator is taken anew from the
            // end.
            it = groups.end() - 1;
        }
        it->second += (it->second.empty() ? "" : " ") + key;
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) {
        // As unsigned, -1 becomes the largest value, which puts the Unicode forms without an id
        // last. The stable sort keeps groups with equal ids in the order in which they were found.
        return static_cast<unsigned>(a.first.id) < static_cast<unsigned>(b.first.id);
    });
    std::fprintf(out, "%-4s %-13s %-20s %s\n", "id", "codeset", "converter", "names accepted");
    for (const auto &[c, list] : groups) {
        std::string id = c.id < 0 ? "-" : std::to_string(c.id);
        std::fprintf(out, "%-4s %-13s %-20s %s\n", id.c_str(), c.name, c.icu, list.c_str());
    }
    std::fputs(
        "\nNames are compared exactly, ignoring case. Id '-': a Unicode form that the\n"
        "tool converts through ICU itself (the library has no codeset for it).\n",
        out);
    // ferror also catches a write that failed earlier, which a successful last flush would not
    // show.
    return std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace mbkit::tool
