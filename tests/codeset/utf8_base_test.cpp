// The walk's helpers against ICU: the shortcuts for code points known to be
// bases or marks, and the inline decoding against utf8_nextCharSafeBody (strict -1).
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "codeset/utf8_base.h"

namespace {

using mbkit::codeset::decode_non_ascii;
using mbkit::codeset::is_base;
using mbkit::codeset::known_base;
using mbkit::codeset::known_mark;

TEST(Utf8Base, ShortcutAndTestAgreeWithIcuForEveryCodePoint) {
    // The wrong_* variables hold the first code point that disagrees, with -1 for none, so a
    // broken table gives one message instead of thousands.
    UChar32 shortcut = 0, marks = 0, wrong_shortcut = -1, wrong_mark = -1, wrong_base = -1;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        bool icu_base = u_getCombiningClass(c) == 0;
        if (known_base(c)) {
            ++shortcut;
            // The shortcut may miss a base, but whatever it accepts must have combining class 0.
            if (!icu_base && wrong_shortcut < 0) wrong_shortcut = c;
        }
        if (known_mark(c)) {
            ++marks;
            if (icu_base && wrong_mark < 0) wrong_mark = c;
        }
        // Unlike the shortcuts, is_base has to agree with ICU in both directions.
        if (is_base(c) != icu_base && wrong_base < 0) wrong_base = c;
    }
    EXPECT_EQ(wrong_shortcut, -1) << std::hex << "shortcut wrong at U+" << wrong_shortcut;
    EXPECT_EQ(wrong_mark, -1) << std::hex << "mark shortcut wrong at U+" << wrong_mark;
    // An exact count: widening or narrowing the mark shortcut fails here even if each answer is
    // still correct.
    EXPECT_EQ(marks, 111);
    EXPECT_EQ(wrong_base, -1) << std::hex << "is_base wrong at U+" << wrong_base;
    EXPECT_GT(shortcut, 40000);  // the ideographs, kana and Hangul are answered without ICU
}

// Both decoders on the same bytes and bound; false when they disagree.
bool same_decoding(const uint8_t *s, int32_t length) {
    // The two decoders start at different indexes: the inline one reads the lead itself from 0,
    // while ICU's takes the lead as an argument and starts behind it, at 1.
    int32_t i_fast = 0;
    UChar32 fast = decode_non_ascii(s, i_fast, length);
    int32_t i_icu = 1;
    UChar32 icu = utf8_nextCharSafeBody(s, &i_icu, length, s[0], -1);
    // For ill-formed input only the rejection is compared, not the index where each decoder
    // stopped.
    if (fast < 0 || icu < 0) return (fast < 0) == (icu < 0);
    return fast == icu && i_fast == i_icu;
}

TEST(Utf8Base, InlineDecodingMatchesNextCharSafeBody) {
    int mismatches = 0;
    uint8_t s[4];
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        s[0] = static_cast<uint8_t>(lead);
        for (int t1 = 0; t1 <= 0xFF; ++t1) {
            s[1] = static_cast<uint8_t>(t1);
            mismatches += !same_decoding(s, 1) + !same_decoding(s, 2);
            if (lead < 0xE0) continue;
            for (int t2 = 0; t2 <= 0xFF; ++t2) {
                s[2] = static_cast<uint8_t>(t2);
                mismatches += !same_decoding(s, 3);
                if (lead < 0xF0) continue;
                // The last byte is sampled on both sides of the trail range 80 to BF. This gives
                // 16 * 256 * 256 * 9, about 9.4 million decodings, instead of 268 million.
                for (uint8_t t3 : {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0xBF, 0xC0, 0xFF}) {
                    s[3] = t3;
                    mismatches += !same_decoding(s, 4);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
