// The sixteen-byte pair kernel against the scalar JIS pair rule: every JIS
// X 0208 pair, seven-bit and EUC-JP, and the stop at a group with a byte out
// of range.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "codeset/euc_mixed_runs.h"
#include "codeset/jis_pair_runs.h"
#include "codeset/legacy_units.h"

namespace {

namespace legacy = mbkit::legacy;

TEST(LegacyPairRuns, EveryPairAsTheScalarRuleConvertsIt) {
    for (unsigned bias : {0x00u, 0x80u}) {
        std::vector<std::uint8_t> in;
        std::string want;
        for (int row = 0x21; row <= 0x7E; ++row)
            for (int cell = 0x21; cell <= 0x7E; ++cell) {
                in.push_back(static_cast<std::uint8_t>(row + bias));
                in.push_back(static_cast<std::uint8_t>(cell + bias));
                int first = row, second = cell;
                legacy::jis_pair_to_sjis(first, second);
                want += static_cast<char>(first);
                want += static_cast<char>(second);
            }
        std::vector<char> out(in.size());
        const std::size_t done = legacy::jis_pair_runs_to_sjis(in.data(), in.size(), out.data(),
                                                               static_cast<std::uint8_t>(bias));
#if defined(__SSE2__)
        ASSERT_EQ(done, in.size() / 16 * 16);
#endif
        EXPECT_EQ(std::string(out.data(), done), want.substr(0, done)) << "bias " << bias;
    }
}

// Every lead with every trail the kernel takes (40-7E, 80-FC), in order.
TEST(LegacyPairRuns, EveryShiftJisPairAsTheScalarRuleConvertsIt) {
    std::vector<std::uint8_t> in;
    std::string want;
    for (int lead = 0x81; lead <= 0xEF; ++lead) {
        if (lead == 0xA0) lead = 0xE0;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            in.push_back(static_cast<std::uint8_t>(lead));
            in.push_back(static_cast<std::uint8_t>(trail));
            int first = lead, second = trail;
            legacy::sjis_pair_to_jis(first, second);
            want += static_cast<char>(first + 0x80);
            want += static_cast<char>(second + 0x80);
        }
    }
    std::vector<char> out(in.size());
    const std::size_t done = legacy::sjis_pair_runs_to_jis(in.data(), in.size(), out.data(), 0x80);
#if defined(__SSE2__)
    ASSERT_EQ(done, in.size() / 16 * 16);
#endif
    EXPECT_EQ(std::string(out.data(), done), want.substr(0, done));
    std::string seven_bit = want;
    for (char &c : seven_bit)
        c = static_cast<char>(static_cast<unsigned char>(c) - 0x80);
    legacy::sjis_pair_runs_to_jis(in.data(), in.size(), out.data(), 0);
    EXPECT_EQ(std::string(out.data(), done), seven_bit.substr(0, done));
    // A half-width byte or a trail 7F in a group stops the run in front of it.
    std::vector<std::uint8_t> mixed = {0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6,
                                       0x82, 0xA8, 0x82, 0xAA, 0x82, 0xAC, 0x82, 0xAE};
    mixed.insert(mixed.end(), {0x82, 0xA0, 0xB1, 0x82, 0xA0, 0x82, 0x7F, 0x41, 0x82, 0xA0, 0x82,
                               0xA0, 0x82, 0xA0, 0x82, 0xA0});
    EXPECT_EQ(legacy::sjis_pair_runs_to_jis(mixed.data(), mixed.size(), out.data(), 0x80),
              done != 0 ? 16u : 0u);
}

TEST(LegacyPairRuns, StopsInFrontOfAGroupWithAByteOutOfRange) {
    std::vector<std::uint8_t> in(48, 0x30);
    in[16 + 5] = 0x20;  // the second group holds a space
    std::vector<char> out(in.size());
    const std::size_t done = legacy::jis_pair_runs_to_sjis(in.data(), in.size(), out.data(), 0);
#if defined(__SSE2__)
    EXPECT_EQ(done, 16u);
#else
    EXPECT_EQ(done, 0u);
#endif
    std::vector<std::uint8_t> euc(32, 0xA4);
    euc[31] = 0xFF;  // out of A1-FE
    EXPECT_EQ(legacy::jis_pair_runs_to_sjis(euc.data(), euc.size(), out.data(), 0x80),
              done == 16u ? 16u : 0u);
}

// EUC-JP text of ASCII and pairs as the scalar rule converts it, with the
// offsets where its units start.
struct EucText {
    std::vector<std::uint8_t> in;
    std::string want;
    std::set<std::size_t> starts;

    void ascii(unsigned c) {
        starts.insert(in.size());
        in.push_back(static_cast<std::uint8_t>(c));
        want += static_cast<char>(c);
    }
    void pair(unsigned lead, unsigned trail) {
        starts.insert(in.size());
        in.push_back(static_cast<std::uint8_t>(lead));
        in.push_back(static_cast<std::uint8_t>(trail));
        int first = static_cast<int>(lead - 0x80), second = static_cast<int>(trail - 0x80);
        legacy::jis_pair_to_sjis(first, second);
        want += static_cast<char>(first);
        want += static_cast<char>(second);
    }
};

// Runs of ASCII and of pairs of every length, so that pairs start at both
// parities within a group and groups end inside a pair.
TEST(LegacyPairRuns, MixedEucJpAsTheScalarRuleConvertsIt) {
    std::mt19937 rng(19);
    for (int round = 0; round < 200; ++round) {
        EucText text;
        while (text.in.size() < 600) {
            const unsigned run = rng() % 7;
            const bool pairs = rng() % 2 == 0;
            for (unsigned k = 0; k < run; ++k) {
                if (pairs)
                    text.pair(0xA1 + rng() % 94, 0xA1 + rng() % 94);
                else
                    text.ascii(1 + rng() % 0x7F);
            }
        }
        std::vector<char> out(text.in.size() + 16);
        const std::size_t done =
            legacy::euc_mixed_runs_to_sjis(text.in.data(), text.in.size(), out.data());
#if defined(__SSE2__)
        ASSERT_LT(text.in.size() - done, 16u) << "round " << round;
#endif
        ASSERT_TRUE(done == 0 || text.starts.count(done) != 0 || done == text.in.size())
            << "round " << round << ": stopped inside a pair at " << done;
        EXPECT_EQ(std::string(out.data(), done), text.want.substr(0, done)) << "round " << round;
    }
}

// A group holding a byte the kernel does not take (half-width 8E, JIS X 0212
// 8F, FF, a lead followed by ASCII) ends the run in front of the group.
TEST(LegacyPairRuns, MixedEucJpStopsInFrontOfAGroupItDoesNotTake) {
    const std::vector<std::vector<std::uint8_t>> breakers = {
        {0x8E, 0xB1}, {0x8F, 0xA2, 0xAF}, {0xFF}, {0xA4, 0x41}, {0x80}};
    for (std::size_t at : {0u, 5u, 16u, 27u}) {
        for (const auto &breaker : breakers) {
            EucText text;
            while (text.in.size() < at)
                text.ascii('a');
            const std::size_t bad = text.in.size();
            text.in.insert(text.in.end(), breaker.begin(), breaker.end());
            while (text.in.size() < 64)
                text.in.push_back(0xA4);
            std::vector<char> out(text.in.size() + 16);
            const std::size_t done =
                legacy::euc_mixed_runs_to_sjis(text.in.data(), text.in.size(), out.data());
            EXPECT_EQ(done, bad / 16 * 16) << "breaker at " << at;
            EXPECT_EQ(std::string(out.data(), done), text.want.substr(0, done));
        }
    }
}

}  // namespace
