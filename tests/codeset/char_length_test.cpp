// Character-length routines of every length rule: valid, invalid and
// incomplete characters. Each input sits in a heap block of exactly its
// bytes, so a read beyond avail is an ASan error.
#include <gtest/gtest.h>

#include <string_view>

#include "codeset/registry.h"
#include "mbkit/codeset.h"
#include "support/exact_buffer.h"

namespace {

using namespace std::literals;
using mbkit::test::ExactBuffer;

struct Row {
    int id;
    std::string_view bytes;  // avail is the number of bytes
    int want;
};

// Rows by rule; each rule has one-byte, lead, incomplete and invalid cases.
const Row kRows[] = {
    // single-byte (Western, a Cyrillic page, Thai, ISO-2022, UTF-16)
    {0, "a"sv, 1},
    {0, "\x80"sv, 1},
    {0, "\xFF\xFF"sv, 1},
    {0, "\0a"sv, 0},
    {0, ""sv, 0},
    {24, "\xC0"sv, 1},
    {40, "\xA1"sv, 1},
    {3, "\x1B$B"sv, 1},
    {64, "\xFF"sv, 1},
    // EUC-JP
    {4, "a"sv, 1},
    {4, "\xA4\xA2"sv, 2},
    {4, "\xA4"sv, 2},
    {4, "\xA4\x41"sv, -1},
    {4, "\xA4\0"sv, -1},
    {4, "\x8E\xB1"sv, 2},
    {4, "\x8E\xA1"sv, 2},
    {4, "\x8E\xE0"sv, -1},
    {4, "\x8E"sv, 2},
    {4, "\x8F\xA1\xA1"sv, 3},
    {4, "\x8F\xA1"sv, 3},
    {4, "\x8F"sv, 3},
    {4, "\x8F\xA1\x41"sv, -1},
    {4, "\x8F\x41\xA1"sv, -1},
    {4, "\x80"sv, -1},
    {4, "\xA0\xA1"sv, -1},
    {4, "\xFF\xA1"sv, -1},
    {4, "\x90\xA1"sv, -1},
    // Shift_JIS
    {5, "\x82\xA0"sv, 2},
    {5, "\x82"sv, 2},
    {5, "\x82\x20"sv, -1},
    {5, "\xB1"sv, 1},
    {5, "\xF0"sv, -1},
    {5, "\x81\x40"sv, 2},
    {5, "\x9F\xFC"sv, 2},
    {5, "\xE0\x7F"sv, 2},
    {5, "\xEF\xFD"sv, -1},
    {5, "\x81\x3F"sv, -1},
    {5, "\x80"sv, -1},
    {5, "\xA0"sv, -1},
    {5, "\xA1"sv, 1},
    {5, "\xDF"sv, 1},
    {5, "\x82\0"sv, -1},
    {5, "\x7F"sv, 1},
    // EUC two-byte: GB2312, EUC-CN, EUC-KR
    {7, "\xB0\xA1"sv, 2},
    {7, "\xB0"sv, 2},
    {7, "\xB0\x41"sv, -1},
    {7, "\xA0\xA1"sv, -1},
    {7, "\xFF"sv, -1},
    {8, "\xFE\xFE"sv, 2},
    {8, "\xA1\xFF"sv, -1},
    {13, "\xB0\xA1"sv, 2},
    {13, "\x81\xA1"sv, -1},
    {13, "A"sv, 1},
    // Big5
    {9, "\xA4\x40"sv, 2},
    {9, "\xA4\x7E"sv, 2},
    {9, "\xA4\xA1"sv, 2},
    {9, "\xA4\x7F"sv, -1},
    {9, "\xA4\xFF"sv, -1},
    {9, "\xA4\x3F"sv, -1},
    {9, "\xA4"sv, 2},
    {9, "\x80\x40"sv, -1},
    {9, "\xFF\x40"sv, -1},
    // EUC-TW
    {10, "\x8E\xA2\xA1\xA1"sv, 4},
    {10, "\x8E\xB1"sv, -1},
    {10, "\x8E\xA1"sv, -1},
    {10, "\x8E\xB0\xFE\xFE"sv, 4},
    {10, "\x8E\xA2"sv, 4},
    {10, "\x8E\xA2\xA1"sv, 4},
    {10, "\x8E"sv, 4},
    {10, "\x8E\xA2\x41\xA1"sv, -1},
    {10, "\x8E\xA2\xA1\x41"sv, -1},
    {10, "\xC4\xA1"sv, 2},
    {10, "\xC4\x40"sv, 2},
    {10, "\xC4\x7E"sv, 2},
    {10, "\xC4\x7F"sv, -1},
    {10, "\xC4"sv, 2},
    {10, "\x8F\xA1"sv, -1},
    // Korean unified code
    {11, "\xB0\xA1"sv, 2},
    {11, "\x81\x41"sv, 2},
    {11, "\x81\x5A"sv, 2},
    {11, "\x81\x61"sv, 2},
    {11, "\x81\x7A"sv, 2},
    {11, "\x81\x5B"sv, -1},
    {11, "\x81\x7B"sv, -1},
    {11, "\x81\x80"sv, -1},
    {11, "\xFE\xFE"sv, 2},
    {11, "\x81"sv, 2},
    {11, "\x80\x41"sv, -1},
    {11, "\xFF\x41"sv, -1},
    // Korean combined code
    {12, "\x88\x61"sv, 2},
    {12, "\xD3\x7E"sv, 2},
    {12, "\xD8\x41"sv, 2},
    {12, "\xF9\xFE"sv, 2},
    {12, "\x84\x7F"sv, -1},
    {12, "\x84\x80"sv, -1},
    {12, "\x84"sv, 2},
    {12, "\x83\x41"sv, -1},
    {12, "\xD4\x41"sv, -1},
    {12, "\xDF\x41"sv, -1},
    {12, "\xFA\x41"sv, -1},
    // UTF-8: a base with its marks; the structural rule when no character
    // could be counted
    {65, "a"sv, 1},
    {65, "e\xCC\x81"sv, 3},
    {65, "e\xCC\x81\xCC\x82"sv, 5},
    {65, "e\xCC\x81x"sv, 3},
    {65, ".\xCC\x81"sv, 1},
    {65,
     "\xCC\x81\xCC\x81"
     "a"sv,
     4},
    {65, "e\xCC"sv, 1},  // the bound falls inside the mark
    {65, "\xE3\x81\x82"sv, 3},
    {65, "\xE3\x81"sv, 3},
    {65, "\xE3"sv, 3},
    {65, "\xE3\x41"sv, -1},
    {65, "\xC0\x80"sv, 2},
    {65, "\xED\xA0\x80"sv, 3},
    {65, "\xF4\x90\x80\x80"sv, 4},
    {65, "\xF0\x9F\x98\x80"sv, 4},
    {65, "\xF7\xBF\xBF\xBF"sv, 4},
    {65, "\x80"sv, -1},
    {65, "\xBF"sv, -1},
    {65, "\xF8\x80"sv, -1},
    {65, "\xFF"sv, -1},
    {65, "\xE3\x81\0"sv, -1},
    {65, "\0"sv, 0},
};

TEST(CharLength, TableOfRules) {
    for (const Row &r : kRows) {
        ExactBuffer buf(r.bytes);
        EXPECT_EQ(mbcharlen_cs(buf.data(), buf.size(), r.id), r.want)
            << "id " << r.id << " bytes " << testing::PrintToString(r.bytes);
    }
}

TEST(CharLength, NullPointerAndZeroAvailGiveZeroForEveryId) {
    ExactBuffer one("\x82");
    for (int id = 0; id < mbkit::codeset::kCodesetCount; ++id) {
        EXPECT_EQ(mbcharlen_cs(nullptr, 4, id), 0) << id;
        EXPECT_EQ(mbcharlen_cs(one.data(), 0, id), 0) << id;
    }
}

// An avail larger than the block is allowed when a NUL ends the text: the
// routines stop at the NUL.
TEST(CharLength, StopAtNulWithLargeAvail) {
    const Row rows[] = {
        {4, "\x8F\xA1\0"sv, -1}, {5, "\x82\0"sv, -1},      {10, "\x8E\xA2\xA1\0"sv, -1},
        {11, "\x81\0"sv, -1},    {65, "\xF0\x9F\0"sv, -1}, {65, "e\0"sv, 1},
        {0, "\0"sv, 0},
    };
    for (const Row &r : rows) {
        ExactBuffer buf(r.bytes);
        EXPECT_EQ(mbcharlen_cs(buf.data(), mbkit::codeset::kNoBound, r.id), r.want) << r.id;
    }
}

// The UTF-8 sequence length: the structural rule alone.
TEST(Utf8SequenceLength, StructuralRule) {
    struct Seq {
        std::string_view bytes;
        int want;
    };
    const Seq rows[] = {
        {"a"sv, 1},         {"\x7F"sv, 1},          {"\xC3\xA9"sv, 2},
        {"\xC3"sv, 2},      {"\xC0\x80"sv, 2},      {"\xE3\x81\x82"sv, 3},
        {"\xE3\x81"sv, 3},  {"\xE3\xC1"sv, -1},     {"\xF0\x9F\x98\x80"sv, 4},
        {"\xF7"sv, 4},      {"\xF8"sv, -1},         {"\x80"sv, -1},
        {"\xBF\x80"sv, -1}, {"\xE3\x81\x41"sv, -1}, {""sv, 0},
        {"\0"sv, 0},        {"e\xCC\x81"sv, 1},
    };
    for (const Seq &r : rows) {
        ExactBuffer buf(r.bytes);
        EXPECT_EQ(mbkit::codeset::utf8_sequence_length(buf.data(), buf.size()), r.want)
            << testing::PrintToString(r.bytes);
    }
    EXPECT_EQ(mbkit::codeset::utf8_sequence_length(nullptr, 3), 0);
}

}  // namespace
