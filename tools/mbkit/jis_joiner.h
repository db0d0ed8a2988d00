// Joins the per-block ISO-2022-JP outputs of the conversion engine into the
// text one conversion of the whole input gives. The engine ends each block
// in the initial state (a closing escape sequence after two-byte text) and
// starts the next one afresh, with its own designation; across a block end
// the whole-text conversion keeps the mode, or switches straight to the next.
#pragma once

#include <cstddef>
#include <string>

namespace mbkit::tool {

class JisJoiner {
  public:
    // Adds the engine's output of the next block (or a character the tool
    // passes on itself, such as a NUL); returns the bytes to write now.
    const std::string &add(const char *p, std::size_t n);

    // The bytes still held back, to write at the end of the text.
    std::string finish();

  private:
    std::string ready_;
    std::string held_close_;  // the closing sequence of the text so far
    std::string mode_;        // the designation it closes
};

}  // namespace mbkit::tool
