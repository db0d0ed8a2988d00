// The sized ISO-2022-JP block routine against the terminated routines it
// stands in for: random texts of escape sequences (whole, cut, unknown),
// pairs, one-byte text, line ends, eight-bit and stray bytes, read from
// either mode, into Shift_JIS and EUC-JP.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"

namespace {

namespace legacy = mbkit::legacy;

// Joins up to 40 pieces drawn at random, or none. Since pieces are cut without regard to mode, a
// lone "!" can shift the pairing of the long runs behind it by one byte. No piece holds a NUL, so
// the terminated routines read the same text as the sized one.
std::string random_jis(std::mt19937 &rng) {
    static const char *const kPieces[] = {
        "\x1B$B",
        "\x1B$@",
        "\x1B(B",
        "\x1B(J",
        "\x1BK",
        "\x1B(I",
        "\x1B$",
        "\x1B",
        "\n",
        "\r",
        "abc ",
        "\x7F",
        "\x8E",
        "\xA4\xA2",
        "\xFF",
        "!",
        "~",
        "0!",
        "#z",
        "$\"",
        "~~",
        "\x21\x21\x21\x21\x21\x21\x21\x21\x21\x21\x21\x21\x21\x21\x21\x21",
        "\x30\x21\x30\x22\x30\x23\x30\x24\x30\x25\x30\x26\x30\x27\x30\x28\x7E\x7E",
    };
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> count(0, 40);
    std::string s;
    for (int i = count(rng); i > 0; --i)
        s += kPieces[piece(rng)];
    return s;
}

TEST(LegacyJisBlock, EqualsTheTerminatedRoutineBehindAnEscapeSequence) {
    // The seed is fixed, so a round number in a failure message leads back to the same text.
    std::mt19937 rng(19);
    for (int round = 0; round < 4000; ++round) {
        const std::string text = random_jis(rng);
        for (bool two_byte : {false, true}) {
            // The terminated routine gets its starting mode from an escape put in front; the block
            // routine sees the bare text and takes the mode as a flag.
            const std::string input = (two_byte ? "\x1B$B" : "") + text;
            for (bool to_euc : {false, true}) {
                std::vector<char> want(2 * input.size() + 16), got(text.size() + 1);
                const legacy::Converted full =
                    to_euc ? legacy::jis_to_euc(input.c_str(), want.data(), want.size())
                           : legacy::jis_to_sjis(input.c_str(), want.data(), want.size());
                // A conversion cut short by its capacity would be no yardstick, so it has to be
                // complete before the outputs are compared.
                ASSERT_TRUE(full.complete) << "round " << round;
                const std::size_t n = full.written;
                const std::size_t m =
                    legacy::jis_block_to(to_euc, text.data(), text.size(), two_byte, got.data());
                ASSERT_EQ(std::string(got.data(), m), std::string(want.data(), n))
                    << "round " << round << (two_byte ? " two-byte" : "")
                    << (to_euc ? " EUC-JP" : " Shift_JIS");
            }
        }
    }
}

}  // namespace
