// The one-walk conversion of a full ISO-2022-JP block against the block
// splitter followed by jis_block_to: the same cut, the same output, the same
// state for the next block; and the blocks it must leave to that way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"
#include "textio/iso2022_blocks.h"

namespace {

namespace legacy = mbkit::legacy;
using mbkit::textio::Iso2022Blocks;

// A splitter that has taken the given designation (empty: none).
Iso2022Blocks after(const std::string &designation) {
    Iso2022Blocks b;
    if (!designation.empty()) b.take(designation.data(), designation.size(), false);
    return b;
}

// The state a splitter hands on, as the prefix of a block taken next.
std::string state_of(Iso2022Blocks b) {
    b.take("A", 1, true);
    return b.prefix();
}

struct Outcome {
    bool taken = false;
    std::size_t kept = 0;
    std::string out;
    std::string next_state;
};

Outcome fused(const std::string &block, const std::string &designation, bool to_euc) {
    Iso2022Blocks b = after(designation);
    bool two_byte = false;
    Outcome r;
    if (!b.plain_g0(&two_byte)) return r;
    std::vector<char> out(block.size() + 16);
    legacy::JisFullBlock full{};
    if (!legacy::jis_full_block_to(to_euc, block.data(), block.size(), two_byte, out.data(), &full))
        return r;
    b.passed(full.designation);
    r = {true, full.kept, std::string(out.data(), full.written), state_of(b)};
    return r;
}

Outcome ordinary(const std::string &block, const std::string &designation, bool to_euc) {
    Iso2022Blocks b = after(designation);
    Outcome r;
    r.taken = true;
    r.kept = b.take(block.data(), block.size(), false);
    const std::string &prefix = b.prefix();
    const bool two_byte = prefix.size() == 3 && prefix[1] == '$';
    const std::size_t lead = std::min(b.lead(), r.kept);
    std::vector<char> out(block.size() + 16);
    const std::size_t n =
        legacy::jis_block_to(to_euc, block.data() + lead, r.kept - lead, two_byte, out.data());
    r.out.assign(out.data(), n);
    r.next_state = state_of(b);
    return r;
}

void expect_same(const std::string &block, const std::string &designation, bool taken) {
    for (bool to_euc : {false, true}) {
        const Outcome f = fused(block, designation, to_euc);
        ASSERT_EQ(f.taken, taken) << testing::PrintToString(block);
        if (!f.taken) continue;
        const Outcome o = ordinary(block, designation, to_euc);
        EXPECT_EQ(f.kept, o.kept) << testing::PrintToString(block);
        EXPECT_EQ(f.out, o.out) << testing::PrintToString(block);
        EXPECT_EQ(f.next_state, o.next_state) << testing::PrintToString(block);
    }
}

const std::string kKanji = "\x1B$B";
const std::string kAscii = "\x1B(B";
const std::string kRoman = "\x1B(J";

TEST(JisFullBlock, CutsAndConvertsAsTheSplitterAndTheBlockWalk) {
    const std::string kana = "$3$s$K$A$O@$3&";  // seven pairs
    struct Case {
        std::string block, designation;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"plain ASCII text, long enough for two groups\n", "", true},
        {kKanji + kana + kana + kAscii + "ls -l\n", "", true},
        {kana + kana + "!", kKanji, true},              // a pair cut by the end
        {"text " + kKanji + kana + "\x1B", "", true},   // ESC cut by the end
        {"text " + kKanji + kana + "\x1B$", "", true},  // ESC $ cut by the end
        {kana + kRoman + "\\ 100\n" + kKanji + "$\"", kKanji, true},
        {kana + kAscii + "bytes \x80\xFF stay\n", kKanji, true},
        {kKanji + kana + "\x1B$@" + kana + kAscii + "x", kRoman, true},
        {"x\x0E"
         "abcd",
         "", false},  // SO
        {"x\x0F"
         "abcd",
         "", false},                  // SI
        {"x\x1B$)Cabcd", "", false},  // a G1 designation
        {"x\x1B(Iabcd", "", false},   // half-width katakana set
        {"x\x1B"
         "Nabcd",
         "", false},                                       // single shift
        {kana + "\n" + kAscii, kKanji, false},             // line end in two-byte mode
        {kana + "$\x80" + kAscii + "abc", kKanji, false},  // a pair's trail out of range
        {"abc\x1BZ", "", false},                           // ESC and a final at the end
        {"abc\x1B(", "", true},
    };
    for (const Case &c : cases)
        expect_same(c.block, c.designation, c.taken);
    // A NUL (which a full block never holds) is left to the ordinary way.
    expect_same(std::string("ab\0cdefgh", 9), "", false);
}

// Random blocks of designations, pairs, ASCII and the occasional odd byte,
// cut at every length near the group size: whatever the walk takes matches.
TEST(JisFullBlock, RandomBlocksMatchTheOrdinaryWay) {
    std::mt19937 rng(2022);
    const std::vector<std::string> designations = {"", kKanji, kAscii, kRoman};
    for (int round = 0; round < 400; ++round) {
        std::string block;
        bool two_byte = rng() % 2 == 0;
        if (two_byte) block += kKanji;
        while (block.size() < 40 + rng() % 40) {
            const unsigned pick = rng() % 20;
            if (pick == 0) {
                two_byte = !two_byte;
                block += two_byte ? (rng() % 2 ? kKanji : std::string("\x1B$@"))
                                  : (rng() % 2 ? kAscii : kRoman);
            } else if (pick == 1) {
                block += static_cast<char>(rng() % 256);
            } else if (two_byte) {
                block += static_cast<char>(0x21 + rng() % 94);
                block += static_cast<char>(0x21 + rng() % 94);
            } else {
                block += static_cast<char>(0x20 + rng() % 0x5F);
            }
        }
        const std::string &designation = designations[rng() % designations.size()];
        for (std::size_t cut = 1; cut <= block.size(); ++cut) {
            const std::string piece = block.substr(0, cut);
            for (bool to_euc : {false, true}) {
                const Outcome f = fused(piece, designation, to_euc);
                if (!f.taken) continue;
                const Outcome o = ordinary(piece, designation, to_euc);
                ASSERT_EQ(f.kept, o.kept) << testing::PrintToString(piece);
                ASSERT_EQ(f.out, o.out) << testing::PrintToString(piece);
                ASSERT_EQ(f.next_state, o.next_state) << testing::PrintToString(piece);
            }
        }
    }
}

}  // namespace
