// Whether a code point is a base (canonical combining class 0), with a fast
// answer for the blocks that are known to hold no combining mark.
#pragma once

#include <unicode/uchar.h>

#include <array>

namespace mbkit::codeset {

struct CodePointRange {
    UChar32 first;
    UChar32 last;
};

// Ranges in which every code point has combining class 0, so the walk need
// not ask ICU: everything below U+0300, CJK ideographs (extension A, the
// hexagram symbols and the unified block) and Hangul syllables. The tests
// check every code point of these ranges against ICU.
inline constexpr std::array<CodePointRange, 3> kBaseOnlyRanges = {{
    {0x0000, 0x02FF},
    {0x3400, 0x9FFF},
    {0xAC00, 0xD7A3},
}};

inline bool is_base(UChar32 c) {
    if (c < 0x300) return true;
    if (c >= 0x3400 && c <= 0x9FFF) return true;
    if (c >= 0xAC00 && c <= 0xD7A3) return true;
    return u_getCombiningClass(c) == 0;
}

}  // namespace mbkit::codeset
