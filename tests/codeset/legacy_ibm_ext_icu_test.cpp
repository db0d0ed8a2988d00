// Shift_JIS codes with a lead F0-FC through the arithmetic EUC-JP routines,
// checked against the run-time ICU: every code becomes the EUC-JP form of its
// equivalent below F0 (read back as the same character) or EUC-JP's
// substitute, and every character ICU's Shift_JIS writes survives
// UTF-8 -> EUC-JP -> UTF-8.
#include <gtest/gtest.h>
#include <unicode/uset.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codeset/engine.h"
#include "codeset/legacy_cjk.h"
#include "legacy_icu_oracle.h"

namespace {

namespace legacy = mbkit::legacy;
using mbkit::test::conv;
using mbkit::test::hex;
using mbkit::test::hex16;
using mbkit::test::IcuDecoder;
using mbkit::test::utf8_of;

std::string pair(int lead, int trail) {
    return {static_cast<char>(lead), static_cast<char>(trail)};
}

// The character ICU's Shift_JIS decodes a code to; none for its substitution.
std::optional<std::u16string> character_of(IcuDecoder &sjis, const std::string &code) {
    auto text = sjis.decode(code);
    if (!text || text->empty() || *text == u"\uFFFD") return std::nullopt;
    return text;
}

bool nec_selected(const std::string &code) {
    const auto lead = static_cast<unsigned char>(code[0]);
    return lead == 0xED || lead == 0xEE;
}

// Every two-byte code below F0 by the character ICU decodes it to.
std::map<std::u16string, std::vector<std::string>> codes_below_f0(IcuDecoder &sjis) {
    std::map<std::u16string, std::vector<std::string>> below;
    for (int lead = 0x81; lead <= 0xEF; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            if (auto c = character_of(sjis, pair(lead, trail)))
                below[*c].push_back(pair(lead, trail));
        }
    }
    return below;
}

TEST(SjisIbmExtensions, EveryCodeOfLeadsF0ToFcBothWays) {
    IcuDecoder sjis("Shift_JIS"), euc("euc-jp");
    ASSERT_TRUE(sjis.ok() && euc.ok());
    const auto below = codes_below_f0(sjis);
    int equivalents = 0, nec = 0;
    for (int lead = 0xF0; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string code = pair(lead, trail);
            const std::string as_euc = conv(legacy::sjis_to_euc, code);
            const std::string back = conv(legacy::euc_to_sjis, as_euc);
            ASSERT_EQ(as_euc.size(), 2u) << hex(code);
            const auto c = character_of(sjis, code);
            const auto found = c ? below.find(*c) : below.end();
            if (found == below.end()) {
                // No equivalent: EUC-JP's substitute, read back as a substitute.
                ASSERT_EQ(hex(as_euc), "F4 FE") << hex(code);
                ASSERT_EQ(hex(back), "EA FC");
                continue;
            }
            ++equivalents;
            ASSERT_LT(static_cast<unsigned char>(back[0]), 0xF0) << hex(code);
            ASSERT_EQ(hex16(character_of(sjis, back)), hex16(c))
                << hex(code) << " -> EUC-JP " << hex(as_euc) << " -> " << hex(back);
            bool has_nec = false;
            for (const auto &candidate : found->second)
                has_nec = has_nec || nec_selected(candidate);
            if (has_nec) {
                EXPECT_TRUE(nec_selected(back)) << hex(code) << " -> " << hex(back);
                ++nec;
            }
        }
    }
    EXPECT_EQ(equivalents, 388);
    EXPECT_EQ(nec, 374);
    EXPECT_FALSE(character_of(sjis, "\xEA\xFC"));
    EXPECT_FALSE(euc.decode("\xF4\xFE") && *euc.decode("\xF4\xFE") != u"\uFFFD");
    // Examples: 髙 (FB FC) through its NEC-selected copy EE E0, ∵ (FA 5B) as
    // the JIS X 0208 code 81 E6; a lone lead at the end stays itself.
    EXPECT_EQ(hex(conv(legacy::euc_to_sjis, conv(legacy::sjis_to_euc, "\xFB\xFC"))), "EE E0");
    EXPECT_EQ(hex(conv(legacy::euc_to_sjis, conv(legacy::sjis_to_euc, "\xFA\x5B"))), "81 E6");
    EXPECT_EQ(hex(conv(legacy::sjis_to_euc, "a\xFA")), "61 FA");
    EXPECT_EQ(hex(conv(legacy::sjis_to_euc, "\xFA\x20")), "FA 20");
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

std::string engine(const std::string &src, int from, int to) {
    std::vector<char> out(3 * src.size() + 1);
    std::size_t n = mbkit::codeset::convert(src.c_str(), from, out.data(), out.size(), to);
    return std::string(out.data(), n);
}

// Every character ICU's Shift_JIS writes and reads back, one per line, except
// those of the user-defined area (leads F0-F9), which have no EUC-JP form.
TEST(SjisIbmExtensions, EveryCharacterShiftJisWritesRoundTripsThroughEucJp) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter *cnv = ucnv_open("Shift_JIS", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    std::unique_ptr<USet, decltype(&uset_close)> set(uset_openEmpty(), uset_close);
    ucnv_getUnicodeSet(cnv, set.get(), UCNV_ROUNDTRIP_SET, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    std::string text, user_defined;
    int chars = 0;
    for (int32_t i = 0, n = uset_size(set.get()); i < n; ++i) {
        const UChar32 c = uset_charAt(set.get(), i);
        if (c == 0 || c == '\n') continue;
        UChar units[2];
        int32_t len = 0;
        U16_APPEND_UNSAFE(units, len, c);
        char code[8];
        UErrorCode st = U_ZERO_ERROR;
        const int32_t bytes = ucnv_fromUChars(cnv, code, sizeof code, units, len, &st);
        ASSERT_TRUE(U_SUCCESS(st) && bytes > 0);
        const auto lead = static_cast<unsigned char>(code[0]);
        (bytes == 2 && lead >= 0xF0 && lead <= 0xF9 ? user_defined : text) += utf8_of(c) + "\n";
        ++chars;
    }
    ucnv_close(cnv);
    EXPECT_GT(chars, 7000);
    const std::vector<std::string> want = lines_of(text);
    const std::vector<std::string> got = lines_of(engine(engine(text, 65, 4), 4, 65));
    ASSERT_EQ(got.size(), want.size());
    int differing = 0;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (got[i] != want[i] && ++differing <= 10)
            ADD_FAILURE() << "UTF-8 " << hex(want[i]) << " came back as " << hex(got[i]);
    EXPECT_EQ(differing, 0);
    // The user-defined area becomes the substitute: U+FFFD, never another character.
    const std::vector<std::string> pua = lines_of(engine(engine(user_defined, 65, 4), 4, 65));
    EXPECT_GT(pua.size(), 1000u);
    for (const auto &line : pua)
        ASSERT_EQ(hex(line), "EF BF BD");
    // A character without a Shift_JIS form (U+301C) becomes the substitute too.
    EXPECT_EQ(hex(engine("\xE3\x80\x9C", 65, 4)), "F4 FE");
}

}  // namespace
