// Full blocks of a file conversion between Shift_JIS or EUC-JP and UTF-8,
// between Shift_JIS and EUC-JP, or from Shift_JIS into ISO-2022-JP, in one
// pass: the check the block reader
// makes (every character whole and valid), the cut in front of a character
// the block's end splits, and the conversion (through the tables, or by the
// arithmetic), together.
#pragma once

#include <cstddef>

namespace mbkit::codeset {

struct FullBlock {
    std::size_t kept;     // bytes of the block converted: all, or up to the cut
    std::size_t written;  // bytes written to out, terminator not counted
};

// Converts the full block (n bytes, no NUL) from codeset from to codeset to
// into out (room for converted_room(n) bytes, the largest growth: Shift_JIS
// into ISO-2022-JP) when the pair is one of the arithmetic pairs above, or one of
// the table pairs and the tables are warm, and every character of the block is one the
// block reader's walk accepts and the tables convert exactly as the engine would. Then the result
// equals the walk followed by the engine's conversion of the kept bytes. False otherwise (out is
// then unspecified): the caller takes the ordinary way.
bool convert_full_block(const char *block, std::size_t n, int from, int to, char *out,
                        FullBlock *result);

}  // namespace mbkit::codeset
