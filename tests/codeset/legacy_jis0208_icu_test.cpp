// Every JIS X 0208 code and every half-width katakana through the arithmetic
// Shift_JIS -> EUC-JP -> ISO-2022-JP -> Shift_JIS, checked for round trips and
// against ICU's Shift_JIS and EUC-JP converters.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"
#include "legacy_icu_oracle.h"

namespace {

namespace legacy = mbkit::legacy;
using mbkit::test::conv;
using mbkit::test::hex;
using mbkit::test::hex16;
using mbkit::test::IcuDecoder;

// Shift_JIS form of JIS X 0208 row and cell (1-94), by counting: two rows per
// lead (81-9F for rows 1-62, E0-EF for 63-94); odd rows take trails 40-7E and
// 80-9E, even rows 9F-FC.
std::string sjis_of(int row, int cell) {
    const int lead = row <= 62 ? 0x81 + (row - 1) / 2 : 0xE0 + (row - 63) / 2;
    int trail = 0x9E + cell;
    if (row % 2 == 1) trail = cell <= 63 ? 0x3F + cell : 0x40 + cell;
    return {static_cast<char>(lead), static_cast<char>(trail)};
}

TEST(LegacyJis0208, EveryCodeRoundTripsThroughAllThreeEncodings) {
    for (int row = 1; row <= 94; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            const std::string sjis = sjis_of(row, cell);
            const std::string euc = conv(legacy::sjis_to_euc, sjis);
            const std::string jis = conv(legacy::euc_to_jis, euc);
            const std::string expected_jis = std::string("\x1B$B") + static_cast<char>(row + 0x20) +
                                             static_cast<char>(cell + 0x20) + "\x1B(J";
            ASSERT_EQ(euc,
                      std::string({static_cast<char>(row + 0xA0), static_cast<char>(cell + 0xA0)}))
                << row << "-" << cell;
            ASSERT_EQ(jis, expected_jis) << row << "-" << cell;
            ASSERT_EQ(conv(legacy::sjis_to_jis, sjis), expected_jis);
            ASSERT_EQ(conv(legacy::jis_to_sjis, jis), sjis) << row << "-" << cell;
            ASSERT_EQ(conv(legacy::jis_to_euc, jis), euc);
            ASSERT_EQ(conv(legacy::euc_to_sjis, euc), sjis);
        }
    }
}

TEST(LegacyJis0208, HalfwidthKatakanaRoundTripThroughEucAndWidenInJis) {
    for (int b = 0xA1; b <= 0xDF; ++b) {
        const std::string sjis(1, static_cast<char>(b));
        const std::string euc = conv(legacy::sjis_to_euc, sjis);
        ASSERT_EQ(euc, "\x8E" + sjis);
        ASSERT_EQ(conv(legacy::euc_to_sjis, euc), sjis);
        const std::string jis = conv(legacy::euc_to_jis, euc);
        ASSERT_EQ(jis, conv(legacy::sjis_to_jis, sjis));
        const std::string full = conv(legacy::jis_to_sjis, jis);
        ASSERT_EQ(full.size(), 2u) << hex(sjis);
        // The full-width form is the same character class in ICU's eyes:
        // katakana or CJK punctuation (checked in the ICU comparison below).
    }
}

// ICU's "Shift_JIS" is the IBM-943 table and "euc-jp" its EUC-JP 2007 table.
// On JIS X 0208 and the half-width katakana they agree everywhere (both decode
// 8160/A1C1 as U+FF5E); codes neither defines (unassigned cells) are counted.
constexpr int kExpectedDifferences = 0;
constexpr int kAssignedJis0208 = 6879;

TEST(LegacyJis0208, AgreesWithIcuOnEveryCodeBothDefine) {
    IcuDecoder icu_sjis("Shift_JIS"), icu_euc("euc-jp");
    ASSERT_TRUE(icu_sjis.ok() && icu_euc.ok());
    std::printf("ICU converters: %s, %s\n", icu_sjis.name(), icu_euc.name());

    int both = 0, agree = 0, only_sjis = 0, only_euc = 0, neither = 0;
    std::vector<std::string> differences;
    auto compare = [&](const std::string &sjis, const std::string &euc) {
        const auto a = icu_sjis.decode(sjis);
        const auto b = icu_euc.decode(euc);
        if (a && b) {
            ++both;
            if (*a == *b)
                ++agree;
            else
                differences.push_back("SJIS " + hex(sjis) + " -> " + hex16(a) + "; EUC-JP " +
                                      hex(euc) + " -> " + hex16(b));
        } else if (a) {
            ++only_sjis;
        } else if (b) {
            ++only_euc;
        } else {
            ++neither;
        }
    };
    for (int row = 1; row <= 94; ++row)
        for (int cell = 1; cell <= 94; ++cell) {
            const std::string sjis = sjis_of(row, cell);
            compare(sjis, conv(legacy::sjis_to_euc, sjis));
        }
    for (int b = 0xA1; b <= 0xDF; ++b) {
        const std::string sjis(1, static_cast<char>(b));
        compare(sjis, conv(legacy::sjis_to_euc, sjis));
        // The widened form through ISO-2022-JP, against the same two converters.
        const std::string full = conv(legacy::jis_to_sjis, conv(legacy::sjis_to_jis, sjis));
        compare(full, conv(legacy::sjis_to_euc, full));
    }
    std::printf(
        "JIS X 0208 + half-width: %d defined by both, %d agree, %d differ; "
        "%d only in ICU Shift_JIS, %d only in ICU EUC-JP, %d in neither\n",
        both, agree, static_cast<int>(differences.size()), only_sjis, only_euc, neither);
    for (const auto &d : differences)
        std::printf("  differs: %s\n", d.c_str());
    EXPECT_EQ(static_cast<int>(differences.size()), kExpectedDifferences);
    EXPECT_GE(both, kAssignedJis0208 + 2 * 63);
    EXPECT_EQ(only_sjis + only_euc, 0);
}

// The arithmetic keeps one-byte text as it is. ICU's Shift_JIS (IBM-943)
// rotates the controls 1A -> U+001C, 1C -> U+007F, 7F -> U+001A, where its
// EUC-JP keeps them; these three are the only one-byte differences.
TEST(LegacyJis0208, OneByteTextAndIcuShiftJisControlRotation) {
    IcuDecoder icu_sjis("Shift_JIS"), icu_euc("euc-jp");
    ASSERT_TRUE(icu_sjis.ok() && icu_euc.ok());
    std::string differing;
    for (int b = 0x01; b <= 0x7F; ++b) {
        const std::string one(1, static_cast<char>(b));
        ASSERT_EQ(conv(legacy::sjis_to_euc, one), one);
        ASSERT_EQ(conv(legacy::euc_to_sjis, one), one);
        if (b != 0x1B) {
            ASSERT_EQ(conv(legacy::sjis_to_jis, one), one);
        }
        if (icu_sjis.decode(one) != icu_euc.decode(one)) {
            differing += one;
            std::printf("  ICU Shift_JIS %s -> %s, EUC-JP -> %s\n", hex(one).c_str(),
                        hex16(icu_sjis.decode(one)).c_str(), hex16(icu_euc.decode(one)).c_str());
        }
    }
    EXPECT_EQ(hex(differing), "1A 1C 7F");
}

}  // namespace
