// What the detect command checks before and after the library's Japanese
// detector: byte order marks, plain ASCII, binary data, valid UTF-8, and
// whether a Japanese answer decodes cleanly into Japanese text.
#pragma once

#include <cstddef>
#include <string>

namespace mbkit::tool {

// The encoding a byte order mark at the start names ("utf-8", "utf-16le",
// "utf-32be", ...); "" when there is none.
std::string bom_encoding(const char *p, std::size_t n);

bool is_ascii(const char *p, std::size_t n);

// NUL bytes or many other control characters: not text.
bool looks_binary(const char *p, std::size_t n);

// Whether p holds only well-formed UTF-8 (a character cut off by the very
// end counts as whole, since only a sample may have been read).
bool is_utf8(const char *p, std::size_t n);

// The share (0 to 1) of the non-ASCII characters of p, decoded by the ICU
// converter icu, that are kana, kanji or full-width forms standing next to
// another non-ASCII character or the start or end of p; a negative value
// when p does not decode cleanly (a cut character at the very end excepted).
double japanese_share(const char *icu, const char *p, std::size_t n);

}  // namespace mbkit::tool
