// Codeset names on the command line: what mbcodesetbyname reads, and the
// list of the names the library's name tables offer.
#pragma once

#include <cstdio>
#include <string>

namespace mbkit::tool {

// The codeset id of a name: what mbcodesetbyname reads, else the codeset of
// that alias name ("iso-2022-jp", "iso-2022-kr"), which the free-form rules
// do not recognise; -1 for neither.
int codeset_by_name(const std::string &name);

// The codeset id of a name given to option (such as "-f"), or -1 after a
// usage message naming the option and the value.
int codeset_argument(const char *command, const char *option, const std::string &name);

// The name the tool shows for a codeset id, one that codeset_by_name reads
// back: its alias ("shift_jis", "iso-2022-jp"), else its converter-style
// name, else another name of the tables, else "codeset N".
std::string display_name(int id);

// Prints, per codeset id, the names the library recognises for it.
void print_codeset_names(FILE *out);

}  // namespace mbkit::tool
