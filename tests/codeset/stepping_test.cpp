// The stepping routine of the single-byte and legacy multibyte codesets, and
// its dispatch to the UTF-8 walk.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "codeset/ascii_run.h"
#include "codeset/registry.h"
#include "support/exact_buffer.h"

namespace {

using namespace std::literals;
using mbkit::codeset::kNoBound;
using mbkit::codeset::step;
using mbkit::test::ExactBuffer;

struct Row {
    int id;
    std::string_view bytes;
    uint64_t n, k;
    uint64_t want_bytes, want_chars;
};

constexpr uint64_t N = kNoBound;

const Row kRows[] = {
    // single-byte: bytes before the first NUL within min(n, k)
    {0, "abcdef"sv, 10, 3, 3, 3},
    {0, "abcdef"sv, 2, N, 2, 2},
    {0, "ab\0cd"sv, N, N, 2, 2},
    {0, "\x80\xFF\xA0"sv, N, N, 3, 3},
    {23, "\xE9t\xE9"sv, N, N, 3, 3},
    {0, "abc"sv, N, 0, 0, 0},
    {0, "abc"sv, 0, N, 0, 0},
    {0, ""sv, N, N, 0, 0},
    // Shift_JIS
    {5, "\x82\xA0\x82\xA2"sv, N, N, 4, 2},
    {5, "\x82\xA0\x82\xA2"sv, N, 1, 2, 1},
    {5, "\x82\xA0\x82\xA2"sv, 3, N, 2, 1},
    {5, "a\x82"sv, N, N, 1, 1},
    {5, "\x82\x20"sv, N, N, 0, 0},
    {5,
     "\xB1\xB2"
     "c"sv,
     N, N, 3, 3},
    {5,
     "ab\xF0"
     "cd"sv,
     N, N, 2, 2},
    {5, "\x82\xA0\0\x82\xA0"sv, N, N, 2, 1},
    // EUC-JP: three-byte characters and a bound inside one
    {4,
     "\x8F\xA1\xA1"
     "a"sv,
     N, N, 4, 2},
    {4, "\x8F\xA1\xA1"sv, 2, N, 0, 0},
    {4, "a\xA4\xA2\x8E\xB1"sv, N, N, 5, 3},
    // EUC-TW: four-byte characters
    {10, "\x8E\xA2\xA1\xA1"sv, N, N, 4, 1},
    {10, "\x8E\xB1"sv, N, N, 0, 0},
    {10, "x\x8E\xA2\xA1\xA1\xC4\x40"sv, N, 2, 5, 2},
    // Big5, Korean
    {9, "\xA4\x40\xA4\xA1"sv, N, N, 4, 2},
    {11, "\x81\x41z"sv, N, N, 3, 2},
    {12, "\x88\x61\x83"sv, N, N, 2, 1},
    {13, "\xB0\xA1\xB0"sv, N, N, 2, 1},
    // ISO-2022 (maximum length 0): one byte per character
    {3, "\x1B$B$\"\x1B(B"sv, N, N, 8, 8},
    {41, "ab"sv, N, 1, 1, 1},
    // UTF-8 handling flag: UTF-8 and UTF-16 take the UTF-8 walk
    {65, "e\xCC\x81x"sv, N, N, 4, 2},
    {64, "e\xCC\x81x"sv, N, N, 4, 2},
    {65, "ab\xE3\x81"sv, N, N, 2, 2},
};

TEST(Stepping, TableOfCodesets) {
    for (const Row &r : kRows) {
        ExactBuffer buf(r.bytes);
        uint64_t n = r.n == N ? buf.size() : r.n;  // never beyond the block
        auto st = step(*mbkit::codeset::g_table.by_id[r.id], buf.data(), n, r.k);
        EXPECT_EQ(st.bytes, r.want_bytes) << "id " << r.id << " " << testing::PrintToString(r.bytes)
                                          << " n=" << r.n << " k=" << r.k;
        EXPECT_EQ(st.chars, r.want_chars) << "id " << r.id << " " << testing::PrintToString(r.bytes)
                                          << " n=" << r.n << " k=" << r.k;
    }
}

// Long ASCII runs go through the word-at-a-time scan: the bounds must fall
// on the right byte wherever they are in a run.
TEST(Stepping, BoundsInsideLongAsciiRuns) {
    std::string text(200, 'a');
    text += "\x82\xA0";
    text += std::string(30, 'b');
    ExactBuffer buf(text);
    const auto &sjis = *mbkit::codeset::g_table.by_id[5];
    for (uint64_t k : {1u, 7u, 8u, 63u, 64u, 65u, 127u, 200u, 201u, 202u, 231u, 500u}) {
        auto st = step(sjis, buf.data(), buf.size(), k);
        uint64_t chars = k < 231 ? k : 231;
        EXPECT_EQ(st.chars, chars) << k;
        EXPECT_EQ(st.bytes, chars <= 200 ? chars : chars + 1) << k;
    }
    for (uint64_t n : {1u, 64u, 199u, 200u, 201u, 202u, 203u}) {
        auto st = step(sjis, buf.data(), n, kNoBound);
        uint64_t bytes = n == 201 ? 200 : n;  // 201 would split the character
        EXPECT_EQ(st.bytes, bytes) << n;
    }
}

TEST(Stepping, NullStringAndHugeBounds) {
    for (int id : {0, 5, 65}) {
        const auto &d = *mbkit::codeset::g_table.by_id[id];
        EXPECT_EQ(step(d, nullptr, 10, 10).bytes, 0u) << id;
        ExactBuffer buf(
            "ab\xE3\x81\x82"sv
            "\0"sv);
        auto st = step(d, buf.data(), UINT64_MAX, UINT64_MAX);
        EXPECT_EQ(st.bytes, id == 5 ? 4u : 5u) << id;  // Shift_JIS: E3 81, then 82 00
    }
}

}  // namespace

namespace {

// The ASCII run scan ends at a NUL, a high byte or the bound, wherever they
// fall relative to its byte, word, vector and chunk steps.
TEST(AsciiRun, EndsAtNulHighByteOrBound) {
    using mbkit::codeset::ascii_run;
    for (size_t len = 0; len <= 300; ++len) {
        std::string run(len, 'r');
        for (char end : {'\0', '\x80', '\xFF'}) {
            ExactBuffer buf(run + end + "tail");
            EXPECT_EQ(ascii_run(reinterpret_cast<const uint8_t *>(buf.data()), buf.size()), len)
                << len << " " << int(static_cast<unsigned char>(end));
        }
        ExactBuffer bounded(run);
        EXPECT_EQ(ascii_run(reinterpret_cast<const uint8_t *>(bounded.data()), len), len);
        if (len > 0) {
            EXPECT_EQ(ascii_run(reinterpret_cast<const uint8_t *>(bounded.data()), len - 1),
                      len - 1);
        }
    }
}

}  // namespace
