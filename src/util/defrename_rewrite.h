// The rewrites of one line or one collected value of a definition file.
// Each returns the number of references it rewrote.
#pragma once

#include <string>

#include "util/defrename_text.h"

namespace mbkit::defrename {

// Process references: "\103\" count "\" blanks "@" blanks S blanks ":".
// S (compared without regard to case) is overwritten by "@" and spaces, so
// the value keeps its length.
int rewrite_process_refs(std::string &value, const Patterns &p);

// Command lines: after the prefix, blanks "@" blanks S blanks ":" rest →
// "@@:" rest.
int rewrite_command(std::string &text, std::size_t prefix_length, const Patterns &p);

// The three macro-text forms: 04 S 01, 04 S 0D 01, 04 S '|' → 04 "$%$" 01
// (or '|').
int rewrite_macro_text(std::string &text, const Patterns &p);

// Whole-value lines: a value of blanks, S, blanks becomes "@".
int rewrite_whole_value(std::string &text, std::size_t prefix_length, const Patterns &p,
                        bool cr_is_blank);

// Char-menu lines of type 2 or 4: the first "\" L "\" S after the second
// backslash becomes "\1\@".
int rewrite_char_menu(std::string &text, const Patterns &p);

}  // namespace mbkit::defrename
