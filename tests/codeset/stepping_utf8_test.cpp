// The UTF-8 walk: characters made of a base and its combining marks, marks
// after punctuation and controls, leading marks, ill-formed bytes, and byte
// bounds between a base and its marks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "codeset/registry.h"
#include "support/exact_buffer.h"

namespace {

using namespace std::literals;
using mbkit::codeset::kNoBound;
using mbkit::codeset::step_utf8;
using mbkit::test::ExactBuffer;

constexpr uint64_t N = kNoBound;

struct Row {
    std::string_view bytes;
    uint64_t n, k;
    uint64_t want_bytes, want_chars;
};

const Row kRows[] = {
    {""sv, N, N, 0, 0},
    {"abc"sv, N, N, 3, 3},
    {"abc"sv, N, 0, 0, 0},
    {"abc"sv, N, 2, 2, 2},
    {"abc"sv, 0, N, 0, 0},
    // a base with its marks is one character
    {"e\xCC\x81"sv, N, N, 3, 1},
    {"e\xCC\x81\xCC\xA3x"sv, N, N, 6, 2},
    {"e\xCC\x81x"sv, N, 1, 3, 1},
    {"abc\xCC\x81"
     "d"sv,
     N, 2, 2, 2},
    {"abc\xCC\x81"
     "d"sv,
     N, 3, 5, 3},
    {"\xE3\x81\x8B\xE3\x82\x99"sv, N, N, 6, 1},  // ka + combining voiced mark
    {"\xE4\xB8\x80\xCC\x81"sv, N, N, 5, 1},      // ideograph + mark
    {"\xEA\xB0\x80\xCC\x81"sv, N, N, 5, 1},      // Hangul syllable + mark
    {"\xC3\xA9\xCC\x81"sv, N, N, 4, 1},
    {" \xCC\x81"sv, N, N, 3, 1},  // a space is neither punctuation nor control
    // a mark after ASCII punctuation or a control starts a character
    {".\xCC\x81"sv, N, N, 3, 2},
    {".\xCC\x81"sv, N, 1, 1, 1},
    {"\x01\xCC\x81"sv, N, N, 3, 2},
    {"\x7F\xCC\x81"sv, N, N, 3, 2},
    {"~\xCC\x81\xCC\x81"sv, N, N, 5, 2},
    {".\xC3\xA9"sv, N, N, 3, 2},
    // leading marks form one character
    {"\xCC\x81"sv, N, N, 2, 1},
    {"\xCC\x81\xCC\x81"
     "a"sv,
     N, N, 5, 2},
    {"\xCC\x81\xCC\x81"
     "a"sv,
     N, 1, 4, 1},
    // ill-formed bytes end the walk in front of them
    {"ab\xE3\x81"sv, N, N, 2, 2},
    {"a\xFF"
     "b"sv,
     N, N, 1, 1},
    {"a\xFE"sv, N, N, 1, 1},
    {"a\x80"
     "b"sv,
     N, N, 1, 1},
    {"a\xC0\x80"sv, N, N, 1, 1},
    {"a\xC1\xBF"sv, N, N, 1, 1},
    {"a\xE0\x80\x80"sv, N, N, 1, 1},
    {"a\xED\xA0\x80"sv, N, N, 1, 1},
    {"a\xF4\x90\x80\x80"sv, N, N, 1, 1},
    {"a\xF5\x80\x80\x80"sv, N, N, 1, 1},
    {"e\xCC\x81\xCC"sv, N, N, 3, 1},
    {"\xE3\x81\x82\xE3\x41"sv, N, N, 3, 1},
    {"\xF0\x9F\x98\x80\xF0\x9F\x98"sv, N, N, 4, 1},
    // byte bounds: between base and marks, inside a mark, inside a base
    {"a\xCC\x81\xCC\x82"
     "b"sv,
     1, N, 1, 1},
    {"a\xCC\x81\xCC\x82"
     "b"sv,
     2, N, 1, 1},
    {"a\xCC\x81\xCC\x82"
     "b"sv,
     3, N, 3, 1},
    {"a\xCC\x81\xCC\x82"
     "b"sv,
     4, N, 3, 1},
    {"a\xCC\x81\xCC\x82"
     "b"sv,
     5, N, 5, 1},
    {"a\xCC\x81\xCC\x82"
     "b"sv,
     6, N, 6, 2},
    {"\xE3\x81\x82\xE3\x81\x84"sv, 5, N, 3, 1},
    {"\xE3\x81\x82\xE3\x81\x84"sv, N, 1, 3, 1},
    {"\xE3\x81\x82\xE3\x81\x84"sv, N, N, 6, 2},
    {"\xE3\x81\x82\0\xE3\x81\x84"sv, N, N, 3, 1},
};

TEST(Utf8Stepping, Table) {
    for (const Row &r : kRows) {
        ExactBuffer buf(r.bytes);
        uint64_t n = r.n == N ? buf.size() : r.n;
        auto st = step_utf8(buf.data(), n, r.k);
        EXPECT_EQ(st.bytes, r.want_bytes)
            << testing::PrintToString(r.bytes) << " n=" << r.n << " k=" << r.k;
        EXPECT_EQ(st.chars, r.want_chars)
            << testing::PrintToString(r.bytes) << " n=" << r.n << " k=" << r.k;
    }
}

// A character bound never splits a base from its marks: stepping k
// characters and then the rest gives the same total as one walk.
TEST(Utf8Stepping, CharacterBoundNeverSplitsMarks) {
    const std::string text =
        "ab\xCC\x81\xCC\x82.\xCC\x81\xE3\x81\x8B\xE3\x82\x99x \xCC\xA3\xF0\x9F\x98\x80\xCC\x81z";
    ExactBuffer buf(text);
    auto whole = step_utf8(buf.data(), buf.size(), kNoBound);
    EXPECT_EQ(whole.bytes, text.size());
    for (uint64_t k = 0; k <= whole.chars + 1; ++k) {
        auto head = step_utf8(buf.data(), buf.size(), k);
        auto tail = step_utf8(buf.data() + head.bytes, buf.size() - head.bytes, kNoBound);
        EXPECT_EQ(head.chars, std::min(k, whole.chars)) << k;
        EXPECT_EQ(head.bytes + tail.bytes, whole.bytes) << k;
        EXPECT_EQ(head.chars + tail.chars, whole.chars) << k;
    }
}

// Runs longer than one scan chunk, with the character bound on every byte.
TEST(Utf8Stepping, CharacterBoundInsideLongAsciiRuns) {
    std::string text = std::string(150, 'x') + "\xCC\x81" + std::string(20, 'y');
    ExactBuffer buf(text);
    for (uint64_t k = 1; k <= 172; ++k) {
        auto st = step_utf8(buf.data(), buf.size(), k);
        uint64_t chars = std::min<uint64_t>(k, 170);
        EXPECT_EQ(st.chars, chars) << k;
        EXPECT_EQ(st.bytes, chars < 150 ? chars : chars + 2) << k;
    }
    auto st = step_utf8(buf.data(), buf.size(), UINT64_MAX);
    EXPECT_EQ(st.chars, 170u);
    EXPECT_EQ(st.bytes, text.size());
}

}  // namespace

// The validity walk of the block reader stops exactly where the stepping
// routine does, over random strings built from ASCII, lead and trail bytes,
// marks and ill-formed pieces, under every byte bound.
TEST(Utf8ValidPrefix, StopsWhereTheWalkStops) {
    const char *pieces[] = {
        "a",        ".",           "\xCC\x81",     "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xC0\x80",
        "\x80",     "\xE3\x81",    "\xED\xA0\x80", "\xFF",         "\xF4\x90\x80\x80", " ",
        "\xC3\xA9", "\xE3\x82\x99"};
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 2000; ++round) {
        std::string s;
        int parts = static_cast<int>(next() % 12);
        for (int i = 0; i < parts; ++i)
            s += pieces[(next() >> 8) % (sizeof pieces / sizeof *pieces)];
        for (uint64_t n = 0; n <= s.size() + 1; ++n) {
            uint64_t expected =
                mbkit::codeset::step_utf8(s.c_str(), n, mbkit::codeset::kNoBound).bytes;
            ASSERT_EQ(mbkit::codeset::utf8_valid_prefix(s.c_str(), n), expected)
                << "round " << round << " bound " << n;
        }
    }
}
