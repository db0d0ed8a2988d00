// Half-width katakana to their full-width JIS X 0208 counterparts.
#pragma once

namespace mbkit::legacy {

// The full-width Shift_JIS pair of a half-width byte A1-DF.
struct SjisPair {
    unsigned char lead;
    unsigned char trail;
};
SjisPair fullwidth_of(unsigned halfwidth_byte);

// The mark joining of mbhankaku2zenkaku: kind 5 reads a following DE/DF at
// *cursor, kind 4 a following 8E DE/8E DF; any other kind joins nothing.
void hankaku_to_zenkaku(const char **cursor, int *p1, int *p2, int kind);

}  // namespace mbkit::legacy
