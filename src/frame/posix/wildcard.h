// Windows' wildcard matching of file names, for FindFirstFile.
//
// The pattern is read as Windows reads it: "*.*" alone is "*"; every other
// '?' matches one character, or nothing at a '.' or at the end of the name
// (so "a?" matches "a", "???.txt" matches "ab.txt"); a '*' followed by '.'
// matches up to and including the name's last '.'; a '.' followed by '?'
// or '*' matches a '.' or the end of the name (so "abc.*" matches "abc");
// '*' elsewhere matches any run of characters. Letters compare without
// regard to ASCII case; other characters exactly. Both texts are UTF-8; a
// byte that is not part of a well-formed character counts as one character
// U+FFFD.
#pragma once

#include <string_view>
#include <vector>

namespace mbkit::win::posix {

bool wildcard_match(std::string_view pattern, std::string_view name);

// The characters of a file name as the find functions count and list them:
// UTF-8 decoded, U+FFFD for each byte that is not part of a well-formed
// character.
std::vector<char32_t> name_characters(std::string_view name);

}  // namespace mbkit::win::posix
