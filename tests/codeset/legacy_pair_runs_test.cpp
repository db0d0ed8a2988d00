// The sixteen-byte pair kernel against the scalar JIS pair rule: every JIS
// X 0208 pair, seven-bit and EUC-JP, and the stop at a group with a byte out
// of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
