// Width-fold tables: the full-width (ideographic) forms of digits and of the
// punctuation used in numbers, dates and times, per native codeset, with the
// ASCII byte that replaces each.
#pragma once

#include <cstdint>
#include <span>

namespace mbkit::mbstring {

struct FoldEntry {
    char bytes[8];  // the character, NUL-terminated (at most 7 bytes)
    char ascii;     // its replacement
};

// The fold table of a codeset id, in lookup order; empty for codesets
// without one.
std::span<const FoldEntry> fold_table(int codeset);

}  // namespace mbkit::mbstring
