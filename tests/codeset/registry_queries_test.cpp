// Per-id and native-codeset queries of the registry.
#include <gtest/gtest.h>

#include "codeset/registry.h"
#include "mbkit/codeset.h"
#include "support/guards.h"

namespace {

using mbkit::test::NativeCodesetGuard;

// Equal ids are not enough: 24 with itself is true, but 0 or 23 with itself is false. Id 64 is
// refused even with itself and with 65, and an id out of range is refused even when the other is
// 65.
TEST(CanConvert, Pairs) {
    struct Row {
        int a, b;
        bool want;
    };
    const Row rows[] = {
        {0, 0, false},   {0, 23, false},   {23, 23, false}, {0, 65, true},   {65, 0, true},
        {65, 65, true},  {4, 5, true},     {3, 5, true},    {5, 3, true},    {17, 24, true},
        {24, 24, true},  {7, 9, true},     {41, 10, true},  {11, 13, true},  {42, 12, true},
        {3, 41, true},   {5, 7, false},    {9, 11, false},  {64, 65, false}, {64, 0, false},
        {64, 64, false}, {0, 64, false},   {-1, 65, false}, {65, 66, false}, {66, 66, false},
        {5, -5, false},  {1000, 4, false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(mbcanconvert(r.a, r.b), r.want) << r.a << "," << r.b;
}

// Being in one family does not imply that a conversion exists: 65 and 64 are related here, yet
// mbcanconvert refuses the pair. Western belongs to no family, so even 0 with 0 gives 0.
TEST(SameFamily, Pairs) {
    struct Row {
        int a, b;
        int want;
    };
    const Row rows[] = {
        {4, 5, 1},   {3, 4, 1},   {3, 41, 1},  {41, 42, 1}, {7, 8, 1},   {9, 10, 1},
        {11, 12, 1}, {13, 42, 1}, {17, 24, 1}, {65, 64, 1}, {65, 65, 1}, {0, 0, 0},
        {0, 65, 0},  {5, 7, 0},   {23, 24, 0}, {-1, -1, 0}, {66, 4, 0},  {4, 66, 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(mbsamefamily(r.a, r.b), r.want) << r.a << "," << r.b;
}

// These figures are separate from the descriptor's maximum length and must not be swapped for it
// when sizing a character: id 65 gives 4 here but 18 from mbmaxcharlen_cs. The loop runs past both
// ends of the valid range, where the answer is 1.
TEST(BytesPerChar, FixedFigures) {
    for (int id = -2; id <= 70; ++id) {
        int want = 1;
        if (id == 4) want = 3;
        if (id == 5 || id == 7 || id == 8 || id == 9 || id == 10 || id == 11 || id == 13 ||
            id == 64)
            want = 2;
        if (id == 65) want = 4;
        EXPECT_EQ(mbbytesperchar(id), want) << id;
    }
    EXPECT_EQ(mbbytesperchar(12), 1);  // the descriptor says 2
    EXPECT_EQ(mbbytesperchar(10), 2);  // the descriptor says 4
    EXPECT_EQ(mbbytesperchar(INT32_MIN), 1);
}

// The lead fields hold the expected answers for bytes 0x8E, 0x82 and 0xE3, chosen because the
// codesets disagree about them. A maximum length of 0, as for 3, 41 and 64, is a real value that
// callers must allow for, for instance before dividing by it.
TEST(PerIdQueries, DescriptorFields) {
    struct Row {
        int id;
        int max_len;
        int lead_8e, lead_82, lead_e3;
    };
    const Row rows[] = {
        {0, 1, 0, 0, 0},  {3, 0, 0, 0, 0},  {4, 3, 1, 0, 1},  {5, 2, 1, 1, 1},
        {7, 2, 0, 0, 1},  {8, 2, 0, 0, 0},  {9, 2, 0, 0, 1},  {10, 4, 1, 0, 1},
        {11, 2, 1, 1, 1}, {12, 2, 1, 0, 1}, {13, 2, 0, 0, 1}, {24, 1, 0, 0, 0},
        {40, 1, 0, 0, 0}, {41, 0, 0, 0, 0}, {64, 0, 0, 0, 0}, {65, 18, 0, 0, 1},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(mbmaxcharlen_cs(r.id), r.max_len) << r.id;
        EXPECT_EQ(mbisleadbyte_cs(0x8E, r.id), r.lead_8e) << r.id;
        EXPECT_EQ(mbisleadbyte_cs(0x82, r.id), r.lead_82) << r.id;
        EXPECT_EQ(mbisleadbyte_cs(0xE3, r.id), r.lead_e3) << r.id;
        EXPECT_EQ(mbisleadbyte_cs('A', r.id), 0) << r.id;
    }
    EXPECT_EQ(mbisleadbyte_cs(0x182, 5), 1);  // only the low eight bits count
    EXPECT_EQ(mbisleadbyte_cs(-126, 5), 1);   // -126 & 0xFF == 0x82
}

// These ids behave like id 0: no lead bytes and a maximum length of 1. A NUL as the first byte
// gives length 0 even though the bound is 2.
TEST(PerIdQueries, IdsOutOfRangeAnswerForWestern) {
    for (int id : {-1, 66, 99, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(mbisleadbyte_cs(0x8E, id), 0) << id;
        EXPECT_EQ(mbisleadbyte_cs(0xE3, id), 0) << id;
        EXPECT_EQ(mbmaxcharlen_cs(id), 1) << id;
        EXPECT_EQ(mbcharlen_cs("\x82\xA0", 2, id), 1) << id;
        EXPECT_EQ(mbcharlen_cs("", 2, id), 0) << id;
    }
}

TEST(NativeQueries, FollowTheNativeCodeset) {
    NativeCodesetGuard guard;
    mbsetcodeset(5);
    EXPECT_EQ(mbisleadbyte(0x82), 1);
    EXPECT_EQ(mbisleadbyte(0xB1), 0);
    EXPECT_EQ(mbmaxcharlen(), 2);
    EXPECT_EQ(mbcharlen("\x82\xA0", 2), 2);
    // The length follows from the lead byte alone, so it can exceed the bound passed in. Callers
    // must compare the two before reading the trail byte.
    EXPECT_EQ(mbcharlen("\x82", 1), 2);
    EXPECT_EQ(mbissinglebyte(0xB1), 1);  // half-width katakana
    EXPECT_EQ(mbissinglebyte('A'), 1);
    EXPECT_EQ(mbissinglebyte(0x82), 0);
    EXPECT_EQ(mbissinglebyte(0x80), 0);
    EXPECT_EQ(mbissinglebyte(-1), 0);
    EXPECT_EQ(mbissinglebyte(0x141), 1);  // low eight bits: 'A'

    mbsetcodeset(65);
    EXPECT_EQ(mbisleadbyte(0x82), 0);
    EXPECT_EQ(mbisleadbyte(0xE3), 1);
    EXPECT_EQ(mbmaxcharlen(), 18);
    // The letter and the combining accent after it count as one character, which is how the
    // maximum can exceed the four bytes of a single code point.
    EXPECT_EQ(mbcharlen("e\xCC\x81", 3), 3);
    EXPECT_EQ(mbissinglebyte(0xE3), 0);
    // Negative values are not masked here: the low eight bits of -200 are 0x38, the digit '8',
    // which would otherwise count as a single byte. mbisleadbyte_cs differs, since it does mask
    // -126 to 0x82.
    EXPECT_EQ(mbissinglebyte(-200), 0);

    mbsetcodeset(0);
    EXPECT_EQ(mbisleadbyte(0xE3), 0);
    EXPECT_EQ(mbmaxcharlen(), 1);
    // The same two bytes had length 2 under id 5; with Western in force each byte stands alone.
    EXPECT_EQ(mbcharlen("\x82\xA0", 2), 1);
    EXPECT_EQ(mbissinglebyte(0x80), 1);  // 80-9F: safe byte
    EXPECT_EQ(mbissinglebyte(0xE3), 1);
}

}  // namespace
