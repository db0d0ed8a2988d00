// Searches never report a match that starts inside a character, in every
// multibyte codeset; single-byte codesets behave as the runtime functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mbkit/codeset.h"
#include "mbkit/mbstring.h"
#include "mbstring/native_codeset.h"
#include "mbstring/search_walk.h"

namespace {

using mbkit::test::ExactString;
using mbkit::test::NativeCodeset;
using mbkit::test::offset_in;

constexpr int kWestern = 0, kEucJp = 4, kSjis = 5, kGb2312 = 7, kEucCn = 8, kBig5 = 9, kEucTw = 10,
              kUhc = 11, kEucKr = 13, kCp1251 = 24, kIso2022Jp = 3, kUtf8 = 65;

struct ByteRow {
    int codeset;
    const char *s;
    int ch;
    long first;  // mbstrchr and mbstrchrscan, -1 for none
    long last;   // mbstrrchr
};

const ByteRow kByteRows[] = {
    // Shift_JIS: 5C and 41 as trail bytes of 83 5C and 83 41, then alone.
    {kSjis, "\x83\x5C", 0x5C, -1, -1},
    {kSjis, "\x83\x5C\\", 0x5C, 2, 2},
    {kSjis, "\\\x83\x5C\\\x95\x5C", 0x5C, 0, 3},
    {kSjis, "\x83\x41\x83\x41", 'A', -1, -1},
    {kSjis, "\x83\x41\x41\x83\x41", 'A', 2, 2},
    {kSjis, "\x82\xA0\xB1\x82\xA0", 0xA0, -1, -1},  // A0 only as a trail
    {kSjis, "\x82\xA0\xB1\x82\xA0", 0xB1, 2, 2},    // half-width katakana
    {kSjis, "\x82\xA0\xB1\x82\xA0", 0x82, 0, 3},    // lead bytes
    {kSjis, "a\x80\x41", 'A', 2, 2},                // invalid byte passed over
    {kSjis, "a\x80\x41", 0x80, 1, 1},
    {kSjis, "abc", 0, 3, 3},              // the terminator
    {kSjis, "a/b/c", '/' + 0x100, 1, 3},  // low eight bits only
    // EUC-JP: trails A1-FE, ASCII always safe.
    {kEucJp, "\xA4\xA2\xA4\xA2", 0xA2, -1, -1},
    {kEucJp, "\xA4\xA2\xA2\xA4", 0xA2, 2, 2},  // A2 A4 is a character of its own
    {kEucJp, "\x8F\xB0\xA1\xB0\xA1", 0xB0, 3, 3},
    {kEucJp, "\x8E\xB1x\xA4\xA2x", 'x', 2, 5},
    // Big5: 5C and 40 as trails of A4 5C and A4 40.
    {kBig5, "\xA4\x5C", 0x5C, -1, -1},
    {kBig5, "\xA4\x5C\\\xA4\x5C", 0x5C, 2, 2},
    {kBig5, "\xA4\x40@", '@', 2, 2},
    {kBig5, "\xA4\xA4\xA4", 0xA4, 0, 2},  // a lone lead before the terminator is one byte
    // EUC-TW: trails 40-7E after A1-FE.
    {kEucTw, "\xC4\x41\x41", 'A', 2, 2},
    {kEucTw, "\x8E\xA2\xA1\xA1", 0xA1, -1, -1},
    // Korean unified: letters as trails.
    {kUhc, "\x81\x41\x81\x61\x61", 'a', 4, 4},
    {kUhc, "\x81\x41\x81\x61", 'A', -1, -1},
    {kEucKr, "\xB0\xA1\x41", 'A', 2, 2},
    {kGb2312, "\xB0\xA1\xB0\xA1", 0xA1, -1, -1},
    // UTF-8: a letter with a combining mark is not that letter alone.
    {kUtf8, "e\xCC\x81", 'e', -1, -1},
    {kUtf8, "e\xCC\x81\x65", 'e', 3, 3},
    {kUtf8, "ee\xCC\x81", 'e', 0, 0},
    {kUtf8, "\xE3\x81\x82\xE3\x81\x82", 0x81, -1, -1},
    {kUtf8, "a\xE3\x81\x82", 0xE3, 1, 1},
    {kUtf8, "e\xCC\x81", 0xCC, -1, -1},    // the mark belongs to the e
    {kUtf8, ".\xCC\x81", 0xCC, 1, 1},      // after punctuation it stands alone
    {kUtf8, "a\x80\xC0\x80", 0x80, 1, 1},  // ill-formed bytes stepped one at a time
    // Single-byte codesets: every byte is found.
    {kCp1251, "\xC0\xE1\xC0", 0xC0, 0, 2},
    {kWestern, "a\x81\x62\x81", 0x81, 1, 3},
    {kWestern, "abc", 0, 3, 3},
    // ISO-2022-JP: no byte is safe; the walk goes byte by byte and never
    // reaches the terminator.
    {kIso2022Jp, "\x1B$B$\"", '$', 1, 3},
    {kIso2022Jp, "ab", 0, -1, -1},
};

TEST(ByteSearch, FindsOnlyBytesThatBeginACharacter) {
    for (const ByteRow &row : kByteRows) {
        NativeCodeset native(row.codeset);
        ExactString s(row.s);
        SCOPED_TRACE(testing::Message()
                     << "codeset " << row.codeset << " row " << (&row - kByteRows));
        EXPECT_EQ(offset_in(s.get(), mbstrchr(s.get(), row.ch)), row.first);
        EXPECT_EQ(offset_in(s.get(), mbstrchrscan(s.get(), row.ch)), row.first);
        EXPECT_EQ(offset_in(s.get(), mbstrrchr(s.get(), row.ch)), row.last);
    }
}

TEST(ByteSearch, NullStringGivesNull) {
    NativeCodeset native(kSjis);
    EXPECT_EQ(mbstrchr(nullptr, 'a'), nullptr);
    EXPECT_EQ(mbstrchrscan(nullptr, 0x82), nullptr);
}

struct PatternRow {
    int codeset;
    const char *s;
    const char *pattern;
    long first;  // mbstrstr
    long last;   // mbstrrstr
    int index;   // mbstrstrindex
};

const PatternRow kPatternRows[] = {
    {kSjis, "\x83\x5C\x41", "\x5C\x41", -1, -1, -1},  // starts on a trail byte
    {kSjis, "\x83\x41\x42\x41\x42", "AB", 3, 3, 2},
    {kSjis, "\x82\xA0\x82\xA2x", "x", 4, 4, 2},
    {kSjis, "\x82\xA0\x82\xA0\x82\xA0", "\xA0\x82", -1, -1, -1},
    {kSjis, "\x82\xA0\x82\xA0", "\x82\xA0", 0, 2, 0},
    {kSjis, "A\x80\x41\x42", "AB", -1, -1, -1},  // the walk stops at the invalid byte
    {kSjis, "ababa", "aba", 0, 2, 0},
    {kEucJp, "\xA4\xA2\xA4\xA4", "\xA2\xA4", -1, -1, -1},
    {kEucJp, "\xA4\xA2\xA4\xA4", "\xA4\xA4", 2, 2, 1},
    {kBig5, "\xA4\x5Cn\\n", "\\n", 3, 3, 2},  // 5C 6E at offset 1 starts on a trail
    {kBig5, "\xA4\x40@A", "@A", 2, 2, 1},
    {kBig5, "\xA4\x40\x41", "@A", -1, -1, -1},
    {kUhc, "\x81\x41\x42\x41\x42", "AB", 3, 3, 2},
    {kUtf8, "e\xCC\x81", "e", 0, 0, 0},  // a safe first byte: no check of what follows
    {kUtf8, "\xE3\x81\x82\xE3\x81\x82", "\x81\x82", -1, -1, -1},
    {kUtf8, "a\xE3\x81\x82\xE3\x81\x82", "\xE3\x81\x82", 1, 4, 1},
    {kUtf8, "abab", "ab", 0, 2, 0},
    {kCp1251, "\xC0\xE1\xC0\xE1", "\xE1\xC0", 1, 1, 1},
    {kWestern, "ababa", "aba", 0, 2, 0},
    {kWestern, "abc", "", 0, 0, 0},
    {kSjis, "abc", "", 0, 0, 0},
    {kIso2022Jp, "\x1B$B", "\x1B$", 0, 0, 0},  // only at the very start
    {kIso2022Jp, "a\x1B$B", "\x1B$", -1, -1, -1},
};

TEST(SubstringSearch, MatchesStartAtCharacterBoundaries) {
    for (const PatternRow &row : kPatternRows) {
        NativeCodeset native(row.codeset);
        ExactString s(row.s), pattern(row.pattern);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kPatternRows));
        EXPECT_EQ(offset_in(s.get(), mbstrstr(s.get(), pattern.get())), row.first);
        EXPECT_EQ(offset_in(s.get(), mbstrrstr(s.get(), pattern.get())), row.last);
        EXPECT_EQ(mbstrstrindex(s.get(), pattern.get()), row.index);
    }
}

TEST(SubstringSearch, NullArguments) {
    NativeCodeset native(kSjis);
    const char *s = "abc";
    EXPECT_EQ(mbstrstr(nullptr, "a"), nullptr);
    EXPECT_EQ(mbstrrstr(nullptr, "a"), nullptr);
    EXPECT_EQ(mbstrstr(s, nullptr), s);
    EXPECT_EQ(mbstrrstr(s, nullptr), s);
    EXPECT_EQ(mbstrstrindex(s, "z"), -1);
}

struct SetRow {
    int codeset;
    const char *s;
    const char *set;
    long pbrk;    // mbstrpbrk, -1 for none
    size_t cspn;  // mbstrcspn
    size_t spn;   // mbstrspn
};

const SetRow kSetRows[] = {
    {kSjis, "\x83\x5C\\", "\\", 2, 2, 0},
    {kSjis, "\x83\x41\x41", "A", 2, 2, 0},
    {kSjis, "AA\x83\x41", "A", 0, 0, 2},  // 83 41 is not A
    {kSjis, "\x82\xA0\x82\xA0\x62\x82\xA2", "\x82\xA2\x82\xA0", 0, 0, 4},
    {kSjis, "ab\x82\xA2", "\xA2\x82", -1, 4, 0},  // set of two invalid bytes
    {kSjis, "ab\x80\x63", "c", -1, 4, 0},         // walk stops at the invalid byte
    {kSjis, "x,y", "", -1, 3, 0},
    {kEucJp, "\xA4\xA2\xA4\xA4", "\xA2", -1, 4, 0},
    {kEucJp, "\xA4\xA2\xA4\xA4;", ";\xA4\xA4", 2, 2, 0},
    {kBig5, "\xA4\x5C\x61\\", "\\", 3, 3, 0},
    {kBig5, "\xA4\x40\xA4\x40\x62", "\xA4\x40\x61", 0, 0, 4},
    {kEucTw, "\xC4\x41\x41", "A", 2, 2, 0},
    {kUhc, "\x81\x41\x41", "A", 2, 2, 0},
    {kEucKr, "\xB0\xA1\x41", "A", 2, 2, 0},
    {kEucCn, "ab", "b", 1, 1, 0},
    {kUtf8, "e\xCC\x81\x65", "e", 3, 3, 0},
    // mbstrspn looks each character up as a substring of the set
    {kUtf8, "ee\xCC\x81", "e\xCC\x81", 1, 1, 4},
    {kUtf8, "ab\xE3\x81\x82", "\x82", -1, 5, 0},
    {kUtf8, "ab\xE3\x81\x82\x63", "\xE3\x81\x82", 2, 2, 0},
    {kUtf8, "\xE3\x81\x82\xE3\x81\x82\x62", "\xE3\x81\x82", 0, 0, 6},
    {kUtf8, "a\x80,", ",", -1, 3, 0},  // ill-formed: the walk stops
    {kUtf8, "ba,", "ab", 0, 0, 2},
    {kCp1251, "\xC0\xE1,", ",\xE1", 1, 1, 0},
    {kCp1251, "\xC0\xE1,", "\xE1\xC0", 0, 0, 2},
    {kWestern, "hello, world", ", ", 5, 5, 0},
    {kIso2022Jp, "ab", "b", -1, 2, 0},
};

TEST(SetSearch, ComparesWholeCharacters) {
    for (const SetRow &row : kSetRows) {
        NativeCodeset native(row.codeset);
        ExactString s(row.s), set(row.set);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kSetRows));
        EXPECT_EQ(offset_in(s.get(), mbstrpbrk(s.get(), set.get())), row.pbrk);
        EXPECT_EQ(mbstrcspn(s.get(), set.get()), row.cspn);
        EXPECT_EQ(mbstrspn(s.get(), set.get()), row.spn);
    }
}

TEST(SetSearch, NullArgumentsOfPbrk) {
    NativeCodeset native(kUtf8);
    EXPECT_EQ(mbstrpbrk(nullptr, "a"), nullptr);
    EXPECT_EQ(mbstrpbrk("a", nullptr), nullptr);
}

// Every two-byte character of each multibyte codeset: its trail byte is never
// found on its own by any search.
TEST(TrailBytes, NeverMatchInAnyMultibyteCodeset) {
    for (int id : {kEucJp, kSjis, kGb2312, kEucCn, kBig5, kEucTw, kUhc, kEucKr, kUtf8}) {
        NativeCodeset native(id);
        int checked = 0;
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            for (int trail = 0x01; trail <= 0xFF; ++trail) {
                const char c[] = {static_cast<char>(lead), static_cast<char>(trail), 0};
                if (mbcharlen_cs(c, 2, id) != 2 || trail == lead) continue;
                ++checked;
                const char t[] = {static_cast<char>(trail), 0};
                SCOPED_TRACE(testing::Message()
                             << "codeset " << id << " " << std::hex << lead << " " << trail);
                ASSERT_EQ(mbstrchr(c, trail), nullptr);
                ASSERT_EQ(mbstrchrscan(c, trail), nullptr);
                ASSERT_EQ(mbstrrchr(c, trail), nullptr);
                ASSERT_EQ(mbstrstr(c, t), nullptr);
                ASSERT_EQ(mbstrpbrk(c, t), nullptr);
                ASSERT_EQ(mbstrspn(c, t), 0u);
                ASSERT_EQ(mbstrcspn(c, t), 2u);
            }
        }
        EXPECT_GT(checked, 0) << id;
    }
}

// The byte search finds boundaries backwards by the parity of the run of
// lead bytes in some two-byte codesets. That holds only while every lead
// byte is a valid trail after any lead and no other byte begins a two-byte
// character; and the search must agree with a plain forward walk.
TEST(TrailBytes, ParityCodesetsPairLeadBytes) {
    for (int id : mbkit::mbstring::kParityCodesets) {
        const auto &d = mbkit::codeset::descriptor_or_western(id);
        for (int a = 1; a <= 0xFF; ++a) {
            const bool lead = d.byte_class[a] & mbkit::codeset::kByteLead;
            for (int b = 1; b <= 0xFF; ++b) {
                const char c[] = {static_cast<char>(a), static_cast<char>(b), 0};
                const bool pair = mbcharlen_cs(c, 2, id) == 2;
                if (!lead) {
                    ASSERT_FALSE(pair) << id << " " << a << " " << b;
                } else if (d.byte_class[b] & mbkit::codeset::kByteLead) {
                    ASSERT_TRUE(pair) << id << " " << a << " " << b;
                }
            }
        }
    }
}

// Random byte strings (valid and invalid) in every multibyte codeset: the
// byte search agrees with the walk that compares each character's first
// byte and steps over invalid bytes one at a time.
TEST(TrailBytes, ByteSearchAgreesWithAForwardWalk) {
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xFF; };
    const uint8_t alphabet[] = {0x41, 0x5C, 0x7C, 0x40, 0x81, 0x82, 0x8E, 0x8F, 0xA1,
                                0xA4, 0xB1, 0xC3, 0xCC, 0xE3, 0xE0, 0xF0, 0x80, 0xA0};
    for (int id : {kEucJp, kSjis, kGb2312, kEucCn, kBig5, kEucTw, kUhc, kEucKr, kUtf8}) {
        NativeCodeset native(id);
        for (int round = 0; round < 2000; ++round) {
            std::string text;
            const size_t len = 1 + next() % 12;
            for (size_t i = 0; i < len; ++i)
                text += static_cast<char>(alphabet[next() % sizeof alphabet]);
            ExactString s(text);
            for (uint8_t ch : alphabet) {
                const char *expected = nullptr;
                for (const char *p = s.get(); *p != '\0';) {
                    if (static_cast<uint8_t>(*p) == ch) {
                        expected = p;
                        break;
                    }
                    int l = mbcharlen(p, mbmaxcharlen());
                    p += l > 0 ? l : 1;
                }
                if (expected != nullptr && (mbkit::codeset::native_descriptor().flags & 2) &&
                    ch < 0x80)
                    continue;  // safe bytes in UTF-8 also check what follows
                ASSERT_EQ(mbstrchr(s.get(), ch), expected) << id << " " << int{ch} << " " << round;
            }
        }
    }
}

}  // namespace
