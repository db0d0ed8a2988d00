// The Shift_JIS <-> UTF-8 tables against the run-time ICU: every byte, every
// two-byte code and every BMP code point both ways through the table codec
// and through ICU's converters must give the same bytes, and so must the
// EUC-JP path and the one-pass conversion of full blocks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "codeset/engine.h"
#include "codeset/icu_converter_pair.h"
#include "codeset/legacy_cjk.h"
#include "codeset/registry.h"
#include "codeset/sjis_utf8_codec.h"
#include "codeset/sjis_utf8_tables.h"
#include "codeset/table_blocks.h"
#include "legacy_icu_oracle.h"
#include "textio/stream_convert.h"

namespace {

namespace cs = mbkit::codeset;
namespace tx = mbkit::textio;
using mbkit::test::hex;
using mbkit::test::utf8_of;

const char *converter_of(int id) {
    return cs::find_descriptor(id)->converter;
}

// The engine's ICU path: a fresh pair of converters.
std::string through_icu(const std::string &src, int from, int to) {
    cs::icu::ConverterPair pair(converter_of(from), converter_of(to),
                                {.close_shift_state = false, .utf8_target = to == cs::kUtf8Id});
    EXPECT_TRUE(pair.ok());
    std::vector<char> out(3 * src.size() + 1);
    return std::string(out.data(),
                       pair.convert(src.data(), src.size(), out.data(), out.size()).written);
}

// The table codec, fresh.
std::string through_tables(const std::string &src, int to) {
    cs::SjisUtf8Codec codec(*cs::sjis_utf8_tables(), to == cs::kUtf8Id);
    std::vector<char> out(3 * src.size() + 1);
    return std::string(out.data(),
                       codec.convert(src.data(), src.size(), out.data(), out.size()).written);
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Both outputs equal; on a difference, the first differing line of each.
void expect_same(const std::string &src, const std::string &tables, const std::string &icu) {
    if (tables == icu) return;
    const auto a = lines_of(tables), b = lines_of(icu), s = lines_of(src);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            ADD_FAILURE() << "input line " << (i < s.size() ? hex(s[i]) : "?") << ": tables "
                          << hex(a[i]) << ", ICU " << hex(b[i]);
            return;
        }
    ADD_FAILURE() << "outputs differ in length: " << a.size() << " and " << b.size() << " lines";
}

TEST(SjisUtf8Tables, BuiltFromTheRunTimeIcu) {
    const cs::SjisUtf8Tables *t = cs::sjis_utf8_tables();
    ASSERT_NE(t, nullptr);
    // ICU's Shift_JIS lays out 1A, 1C and 7F the IBM way.
    EXPECT_EQ(hex(std::string(reinterpret_cast<const char *>(t->rotated), 3)), "1A 1C 7F");
    EXPECT_EQ(t->kind[0x82], cs::SjisUtf8Tables::kLead);
    EXPECT_EQ(t->pair_entry(0x82, 0xA0), (3u << 24) | 0x8281E3);  // あ
    EXPECT_EQ(t->encode[0x3042], 0x82A0);
}

// Every byte and every lead-trail combination (trails 01-FF) alone on a line,
// and every lead cut off by the end of the input.
TEST(SjisUtf8Tables, EveryShiftJisCodeDecodesAsIcuDecodesIt) {
    std::string all;
    for (unsigned b = 1; b < 256; ++b)
        if (b != '\n') all += std::string(1, static_cast<char>(b)) + "\n";
    for (unsigned lead = 0x80; lead < 256; ++lead)
        for (unsigned trail = 1; trail < 256; ++trail)
            if (trail != '\n')
                all += std::string({static_cast<char>(lead), static_cast<char>(trail), '\n'});
    expect_same(all, through_tables(all, cs::kUtf8Id),
                through_icu(all, cs::kShiftJisId, cs::kUtf8Id));
    // The same codes without separators: context must not matter.
    std::string packed;
    for (unsigned lead = 0x81; lead < 256; ++lead)
        for (unsigned trail = 0x40; trail < 0xFD; ++trail)
            packed += std::string({static_cast<char>(lead), static_cast<char>(trail)});
    EXPECT_EQ(through_tables(packed, cs::kUtf8Id),
              through_icu(packed, cs::kShiftJisId, cs::kUtf8Id));
    for (unsigned b = 0x80; b < 256; ++b) {
        const std::string cut = std::string("a") + static_cast<char>(b);
        ASSERT_EQ(hex(through_tables(cut, cs::kUtf8Id)),
                  hex(through_icu(cut, cs::kShiftJisId, cs::kUtf8Id)));
    }
}

// Every BMP code point but the surrogates, and every pair of bytes 80-FF
// (stray and cut sequences), encoded both ways.
TEST(SjisUtf8Tables, EveryCodePointEncodesAsIcuEncodesIt) {
    std::string all;
    for (unsigned c = 1; c < 0x10000; ++c)
        if (c != '\n' && (c < 0xD800 || c > 0xDFFF)) all += utf8_of(c) + "\n";
    expect_same(all, through_tables(all, cs::kShiftJisId),
                through_icu(all, cs::kUtf8Id, cs::kShiftJisId));
    std::string stray;
    for (unsigned a = 0x80; a < 256; ++a)
        for (unsigned b = 0x80; b < 256; ++b)
            stray += std::string({static_cast<char>(a), static_cast<char>(b), 'x', '\n'});
    stray += "\xF0\x9F\x98\x80\n\xF4\x90\x80\x80\n\xED\xA0\x80\n\xE0\x80\xAF\n\xE3\x81";
    expect_same(stray, through_tables(stray, cs::kShiftJisId),
                through_icu(stray, cs::kUtf8Id, cs::kShiftJisId));
}

// A unit cut by the end of one call continues in the next, as in ICU.
TEST(SjisUtf8Tables, UnitsHeldAcrossCallsAsIcuHoldsThem) {
    const std::vector<std::string> pieces = {"a\x82", "\xA0\x85", "\x40z\x81", "\x20\xE3\x81",
                                             "\x82\x83"};
    cs::SjisUtf8Codec decode(*cs::sjis_utf8_tables(), true);
    cs::icu::ConverterPair icu(converter_of(cs::kShiftJisId), converter_of(cs::kUtf8Id),
                               {.close_shift_state = false, .utf8_target = true});
    for (const auto &p : pieces) {
        char a[32], b[32];
        const auto x = decode.convert(p.data(), p.size(), a, sizeof a);
        const auto y = icu.convert(p.data(), p.size(), b, sizeof b);
        ASSERT_EQ(hex(std::string(a, x.written)), hex(std::string(b, y.written))) << hex(p);
    }
}

// The engine with warm tables: EUC-JP <-> UTF-8 gives what the arithmetic
// and ICU's Shift_JIS give, for every EUC-JP code and every code point.
std::string engine(const std::string &src, int from, int to) {
    std::vector<char> out(5 * src.size() + 16);  // room for any growth, as in file conversion
    return std::string(out.data(), cs::convert(src.c_str(), from, out.data(), out.size(), to));
}

void warm_up() {
    const std::string text(70000, 'a');
    engine(text, cs::kShiftJisId, cs::kUtf8Id);
    ASSERT_NE(cs::sjis_utf8_tables_after(0), nullptr);
}

TEST(SjisUtf8Tables, EucJpPathsWithWarmTablesGiveTheResultThroughShiftJis) {
    warm_up();
    std::string euc;
    for (unsigned a = 0x80; a < 256; ++a)
        for (unsigned b = 0x80; b < 256; ++b)
            if (a != 0x8F) euc += std::string({static_cast<char>(a), static_cast<char>(b), '\n'});
    euc += "\x8F\xA2\xAF\n\x8F\n\xA4";
    std::vector<char> sjis(euc.size() + 1);
    mbkit::legacy::euc_to_sjis(euc.c_str(), sjis.data(), sjis.size());
    const std::string want = through_icu(sjis.data(), cs::kShiftJisId, cs::kUtf8Id);
    expect_same(euc, engine(euc, cs::kEucJpId, cs::kUtf8Id), want);

    std::string all;
    for (unsigned c = 1; c < 0x10000; ++c)
        if (c != '\n' && (c < 0xD800 || c > 0xDFFF)) all += utf8_of(c) + "\n";
    const std::string as_sjis = through_icu(all, cs::kUtf8Id, cs::kShiftJisId);
    std::vector<char> as_euc(2 * as_sjis.size() + 1);
    mbkit::legacy::sjis_to_euc(as_sjis.c_str(), as_euc.data(), as_euc.size());
    expect_same(all, engine(all, cs::kUtf8Id, cs::kEucJpId), as_euc.data());
}

// Full blocks in one pass give what the block walk and the engine give:
// clean text, text with invalid units, characters cut by the block's end;
// through the tables and by the Shift_JIS <-> EUC-JP arithmetic.
TEST(SjisUtf8Tables, FullBlocksInOnePassEqualTheWalkAndTheEngine) {
    warm_up();
    const std::string kana = "\x82\xA0\x82\xA2";
    struct Case {
        int from, to;
        std::string text;
        bool one_pass;  // whether the block takes the one-pass way
    };
    std::vector<Case> cases;
    for (std::size_t lead : {0, 1, 2, 3}) {
        std::string sjis = std::string(lead, 'a'), utf8 = sjis, euc = sjis;
        while (sjis.size() < tx::kBlockBytes + 10)
            sjis += kana + "\xB1";
        while (utf8.size() < tx::kBlockBytes + 10)
            utf8 += "\xE3\x81\x82\xC2\xA7";
        while (euc.size() < tx::kBlockBytes + 10)
            euc += "\xA4\xA2\x8E\xB1";
        cases.push_back({cs::kShiftJisId, cs::kUtf8Id, sjis, true});
        cases.push_back({cs::kUtf8Id, cs::kShiftJisId, utf8, true});
        cases.push_back({cs::kEucJpId, cs::kUtf8Id, euc, true});
        cases.push_back({cs::kUtf8Id, cs::kEucJpId, utf8, true});
        cases.push_back({cs::kShiftJisId, cs::kEucJpId, sjis, true});
        cases.push_back({cs::kEucJpId, cs::kShiftJisId, euc, true});
        cases.push_back({cs::kShiftJisId, cs::kIso2022JpId, sjis, true});
        // Special units behind the first letters, where a unit starts.
        const std::string a(lead, 'a');
        auto behind = [&](const std::string &text, const std::string &units) {
            return a + units + text.substr(lead);
        };
        cases.push_back({cs::kEucJpId, cs::kShiftJisId, behind(euc, "\x8F\xA2\xAF"), true});
        cases.push_back({cs::kShiftJisId, cs::kEucJpId, behind(sjis, "\xFA\x40"), false});
        cases.push_back({cs::kShiftJisId, cs::kIso2022JpId, behind(sjis, "\x1B$B\xB1\x80"), false});
        cases.push_back({cs::kEucJpId, cs::kShiftJisId, behind(euc, "\xA4\x41"), false});
        // Units the walk replaces or the tables lack.
        cases.push_back({cs::kShiftJisId, cs::kUtf8Id, behind(sjis, "\x80\x85\x40"), false});
        cases.push_back({cs::kShiftJisId, cs::kUtf8Id, behind(sjis, "\x85\x40"), false});
        cases.push_back({cs::kUtf8Id, cs::kShiftJisId, behind(utf8, "\xF0\x9F\x98\x80"), false});
        cases.push_back({cs::kUtf8Id, cs::kShiftJisId, behind(utf8, "\xE3\x80\x9C"), false});
        cases.push_back({cs::kUtf8Id, cs::kEucJpId, behind(utf8, "\x80"), false});
        cases.push_back({cs::kEucJpId, cs::kUtf8Id, behind(euc, "\x8F\xA2\xAF"), false});
        cases.push_back({cs::kEucJpId, cs::kUtf8Id, behind(euc, "\xFF"), false});
    }
    for (const Case &c : cases) {
        std::vector<char> block(c.text.begin(), c.text.begin() + tx::kBlockBytes);
        block.push_back('\0');
        std::vector<char> out(5 * tx::kBlockBytes + 16);
        cs::FullBlock full{};
        const bool one_pass =
            cs::convert_full_block(block.data(), tx::kBlockBytes, c.from, c.to, out.data(), &full);
        const std::size_t kept = tx::whole_characters(block.data(), tx::kBlockBytes, c.from);
        block[kept] = '\0';
        const std::string want = engine(block.data(), c.from, c.to);
        EXPECT_EQ(one_pass, c.one_pass)
            << c.from << "->" << c.to << " " << hex(c.text.substr(0, 8));
        if (one_pass) {
            EXPECT_EQ(full.kept, kept) << c.from << "->" << c.to;
            EXPECT_EQ(hex(std::string(out.data(), full.written)), hex(want));
        }
    }
}

}  // namespace
