// Cutting a UTF-16 text so that its ANSI code page form fits a buffer,
// without splitting a character.
#pragma once

#include <optional>
#include <string>

namespace mbkit::win::posix {

// The ANSI form of the longest whole-character prefix of text that has at
// most limit bytes; nothing when a conversion fails (memory runs out), never
// a shorter text in its place.
std::optional<std::string> fit_to_acp(const std::u16string &text, std::size_t limit);

}  // namespace mbkit::win::posix
