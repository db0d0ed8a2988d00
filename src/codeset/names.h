// Codeset names and identification, for the library's own users (the
// conversion engine's wrappers, MIME words, XML declarations).
#pragma once

namespace mbkit::codeset {

// Whether a name denotes UTF-8: the text after the first "." or ";" (or the
// whole name) contains "UTF-8" or "UTF_8" in any case, or equals "UTF-8" under
// ICU's name comparison (case, and characters other than letters and digits,
// ignored: "utf8" qualifies). Null is not UTF-8.
bool is_utf8_name(const char *name);

// The codeset id a free-form name denotes by the ordered substring tests, or
// -1 for a null, empty or unrecognised name.
int codeset_by_name(const char *name);

// The codeset of a Windows ANSI code page; 0 for every page not listed.
int codeset_for_code_page(unsigned code_page);

// 65 when the native codeset is initialised and is UTF-8; otherwise the
// codeset of the ANSI code page. Runs no lazy initialisation.
int system_codeset();

}  // namespace mbkit::codeset
