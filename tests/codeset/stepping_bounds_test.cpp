// Bad input for the length routines and the walks: with every codeset,
// inputs in heap blocks of exactly their bytes (no NUL after them) and
// NUL-terminated inputs with no byte bound. Under ASan any read past the
// block, and so past the bound or the NUL, is an error. The results must also
// respect the bounds and agree with each other.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codeset/registry.h"
#include "support/exact_buffer.h"

namespace {

using mbkit::codeset::g_table;
using mbkit::codeset::kCodesetCount;
using mbkit::codeset::kNoBound;
using mbkit::codeset::step;
using mbkit::test::ExactBuffer;

// Inputs drawn from bytes that matter to some length rule: ASCII, NUL,
// lead and trail ranges of every rule, UTF-8 leads and continuation bytes
// and the bytes of combining marks.
std::vector<std::string> corpus() {
    static const unsigned char kAlphabet[] = {
        0x00, 0x01, 0x20, 0x2E, 0x41, 0x61, 0x7E, 0x7F, 0x80, 0x81, 0x82, 0x84, 0x8E,
        0x8F, 0x99, 0xA0, 0xA1, 0xA2, 0xB0, 0xB1, 0xBF, 0xC0, 0xC3, 0xCC, 0xD3, 0xDF,
        0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFC, 0xFE, 0xFF, 0x40, 0x5B};
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 1);
    std::uniform_int_distribution<int> length(0, 24), ascii_run(0, 80);
    std::vector<std::string> out;
    for (int i = 0; i < 3000; ++i) {
        std::string s;
        int len = length(rng);
        for (int j = 0; j < len; ++j)
            s += static_cast<char>(kAlphabet[pick(rng)]);
        if (i % 10 == 0) s.insert(s.size() / 2, std::string(ascii_run(rng), 'q'));
        out.push_back(s);
    }
    for (const char *fixed : {"\xE3\x81", "\x8E\xA2\xA1", "\x8F\xA1", "e\xCC", "\xF0\x9F\x98",
                              "abcdefgh", "abcdefg\x82", "\xCC\x81\xCC\x81"})
        out.emplace_back(fixed);
    return out;
}

void check_codeset(int id, const std::string &s) {
    const auto &d = *g_table.by_id[id];
    ExactBuffer exact(s);
    // Byte bound at the end of the block.
    int len = d.char_length(exact.data(), exact.size());
    ASSERT_GE(len, -1);
    auto whole = step(d, exact.data(), exact.size(), kNoBound);
    ASSERT_LE(whole.bytes, exact.size());
    ASSERT_LE(whole.chars, whole.bytes);
    for (uint64_t k = 0; k <= whole.chars; ++k) {
        auto part = step(d, exact.data(), exact.size(), k);
        ASSERT_EQ(part.chars, k);
        ASSERT_LE(part.bytes, whole.bytes);
    }
    // A legacy character the length routine accepts in full is what one step
    // takes; in UTF-8 a character the walk counts is what the routine gives.
    auto first = step(d, exact.data(), exact.size(), 1);
    bool legacy = d.max_char_length != 1 && !(d.flags & mbkit::codeset::kFlagUtf8);
    if (legacy && len > 0 && static_cast<uint64_t>(len) <= exact.size()) {
        EXPECT_EQ(first.bytes, static_cast<uint64_t>(len)) << "id " << id;
    }
    if (id == mbkit::codeset::kUtf8Id && first.chars == 1) {
        EXPECT_EQ(static_cast<uint64_t>(len), first.bytes);
    }
    // Every shorter byte bound stays inside it.
    for (uint64_t n = 0; n < exact.size(); ++n) {
        auto st = step(d, exact.data(), n, kNoBound);
        ASSERT_LE(st.bytes, n);
        (void)d.char_length(exact.data(), n);
    }
    // NUL-terminated, no byte bound: the walk must stop at the NUL.
    std::string with_nul = s + '\0';
    ExactBuffer terminated(with_nul);
    auto st = step(d, terminated.data(), kNoBound, kNoBound);
    ASSERT_LE(st.bytes, s.find('\0') == std::string::npos ? s.size() : s.find('\0'));
    (void)d.char_length(terminated.data(), kNoBound);
}

TEST(SteppingBounds, EveryCodesetStaysInsideItsInput) {
    const auto inputs = corpus();
    for (int id = 0; id < kCodesetCount; ++id) {
        for (const std::string &s : inputs) {
            SCOPED_TRACE(testing::Message() << "id " << id << " " << testing::PrintToString(s));
            check_codeset(id, s);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
