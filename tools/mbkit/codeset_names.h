// Codeset names on the command line: an exact table of the names iconv and
// ICU users write (the registry's own names, IANA and platform aliases),
// compared ignoring ASCII case. The library's free-form name rules are not
// used here: they read "ujis" as ISO-2022-JP and "euc-tw" as EUC-JP.
#pragma once

#include <cstdio>
#include <string>

namespace mbkit::tool {

struct ToolCodeset {
    int id = -1;            // registry id; -1 for a codeset only the tool converts
    const char *icu = "";   // the ICU converter the tool opens for it
    bool own_icu = false;   // icu differs from the registry's converter of id
    const char *name = "";  // the name the tool shows
};

// The codeset a name denotes; false for a name outside the table.
bool find_codeset(const std::string &name, ToolCodeset &out);

// The table's name closest to name (for "did you mean"), "" when none is near.
std::string suggest_codeset(const std::string &name);

// The codeset of a name given to option (such as "-f"); false after a usage
// message naming the option, the value and a suggestion.
bool codeset_argument(const char *command, const char *option, const std::string &name,
                      ToolCodeset &out);

// The name shown for a registry id: the first table name for it, else
// "codeset N".
std::string display_name(int id);

// Prints the table: one line per codeset with the names accepted for it.
// Returns false when writing failed.
bool print_codeset_names(FILE *out);

}  // namespace mbkit::tool
