// Big5 <-> EUC-TW through the range table: rows of single cases, and every
// Big5 code through mbbig52euctw and back, compared with ICU and glibc.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"
#include "legacy_icu_oracle.h"
#include "mbkit/legacy.h"

namespace {

namespace legacy = mbkit::legacy;
using mbkit::test::hex;
using mbkit::test::hex16;

using Routine = char *(*)(const char *, char *);

std::string run(Routine routine, const std::string &src) {
    std::vector<char> out(2 * src.size() + 8, '\x7F');
    return std::string(routine(src.c_str(), out.data()));
}

// Big5 bytes of a Big5 index, EUC-TW bytes of a CNS index (test-side forms).
std::string big5_bytes(int index) {
    const int r = index % 157;
    return {static_cast<char>(0xA1 + index / 157), static_cast<char>(r < 63 ? 0x40 + r : 0x62 + r)};
}
std::string cns_bytes(int index) {
    return {static_cast<char>(0xA1 + index / 94), static_cast<char>(0xA1 + index % 94)};
}

TEST(LegacyBig5, Rows) {
    struct Row {
        Routine routine;
        std::string in, out;
    };
    const Row rows[] = {
        {mbbig52euctw, "\xA4\x40", "\xC4\xA1"},
        {mbbig52euctw, big5_bytes(148), cns_bytes(149)},  // swapped pair 148/149
        {mbbig52euctw, big5_bytes(149), cns_bytes(148)},
        {mbbig52euctw, big5_bytes(13932), "\x8E\xA3" + cns_bytes(3218)},  // plane 3
        {mbbig52euctw, big5_bytes(6180), "\x8E\xA4" + cns_bytes(2)},      // plane 4
        {mbbig52euctw, "\xA1\x20", "??"},                                 // invalid trail
        {mbbig52euctw, "\xC9\x40", "??"},  // 6280: shadowed by the 6290 row
        {mbbig52euctw, big5_bytes(6290), cns_bytes(3323)},
        {mbbig52euctw, big5_bytes(441), "??"},             // gap 441-470
        {mbbig52euctw, "\xFE\xFE", "??"},                  // past the last row
        {mbbig52euctw, "a\x80\xA0\xFF", "a\x80\xA0\xFF"},  // not leads: copied
        {mbbig52euctw, "a\xA4", "a\xA4"},                  // lead cut off by the terminator
        {mbeuctw2big5, "\xC4\xA1", "\xA4\x40"},
        {mbeuctw2big5, "\x8E\xA2\xA1\xA1", "\xC9\x40"},    // plane 2, first code: index 6280
        {mbeuctw2big5, "\x8E\xA1\xC4\xA1", "\xA4\x40"},    // plane 1 written with 8E A1
        {mbeuctw2big5, cns_bytes(3323), big5_bytes(504)},  // back to the first Big5 code
        {mbeuctw2big5, "\xC4\x41", "??"},                  // second byte not A1-FE
        {mbeuctw2big5, "\x8E\xA2\xA1\x41", "??"},
        {mbeuctw2big5, "\x8E\x20\xA1\xA1", "??"},  // plane byte below A1
        {mbeuctw2big5, "\xFE\xFE", "??"},          // not in the table
        {mbeuctw2big5, "a\x80\xA0\xFF", "a\x80\xA0\xFF"},
        {mbeuctw2big5, "a\xC4", "a\xC4"},  // cut off by the terminator
        {mbeuctw2big5, "a\x8E\xA2\xA1", "a\x8E\xA2\xA1"},
        {mbeuctw2big5, "a\x8E", "a\x8E"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hex(run(r.routine, r.in)), hex(r.out)) << hex(r.in);
}

// Big5 codes that the table and glibc's BIG5 -> EUC-TW both map, to different
// CNS codes: the dashes and brackets the table swaps (148/149 and the like),
// A2CC/A2CE (the two forms of 十 and 卅) and C255.
const char *const kGlibcDifferences[] = {
    "A1 55", "A1 56", "A1 57", "A1 58", "A1 AB", "A1 AC",
    "A1 E1", "A1 E2", "A2 CC", "A2 CE", "C2 55",
};
// Codes only glibc maps: C940-C949 (shadowed by the row of 6290) and eight
// ETEN extensions F9E9-F9FD. Codes only the table maps: punctuation, the
// A3C0-A3E0 control pictures, the C6A1-C6D7 and C879-C8A2 ETEN symbols, and
// the duplicates C94A and DDFC.
constexpr std::size_t kOnlyGlibc = 18;
constexpr std::size_t kOnlyTable = 107;

std::string joined(const std::vector<std::string> &items) {
    std::string s;
    for (const auto &item : items)
        s += (s.empty() ? "" : ", ") + item;
    return s;
}

TEST(LegacyBig5, EveryCodeAgainstIcuAndGlibc) {
    mbkit::test::IcuDecoder icu_big5("Big5"), icu_euctw("EUC-TW");
    mbkit::test::Iconv glibc("EUC-TW", "BIG5");
    ASSERT_TRUE(icu_big5.ok() && icu_euctw.ok());
    std::printf("ICU converters: %s, %s\n", icu_big5.name(), icu_euctw.name());

    int codes = 0, mapped = 0, round_trip = 0, icu_both = 0, icu_agree = 0, glibc_agree = 0;
    std::vector<std::string> not_back, icu_diff, glibc_diff, glibc_only, table_only;
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail > 0x7E && trail < 0xA1) continue;
            ++codes;
            const std::string big5{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string euctw = run(mbbig52euctw, big5);
            if (euctw == "??") continue;
            ++mapped;
            const std::string back = run(mbeuctw2big5, euctw);
            if (back == big5)
                ++round_trip;
            else
                not_back.push_back(hex(big5) + " -> " + hex(euctw) + " -> " + hex(back));
            const auto a = icu_big5.decode(big5), b = icu_euctw.decode(euctw);
            if (a && b) {
                ++icu_both;
                if (*a == *b)
                    ++icu_agree;
                else
                    icu_diff.push_back(hex(big5) + " " + hex16(a) + " / " + hex(euctw) + " " +
                                       hex16(b));
            }
        }
    }
    for (int lead = 0xA1; lead <= 0xFE && glibc.ok(); ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail > 0x7E && trail < 0xA1) continue;
            const std::string big5{static_cast<char>(lead), static_cast<char>(trail)};
            const auto theirs = glibc.convert(big5);
            const std::string ours = run(mbbig52euctw, big5);
            const bool ours_mapped = ours != "??";
            if (!theirs && !ours_mapped) continue;
            if (theirs && *theirs == ours)
                ++glibc_agree;
            else if (theirs && ours_mapped)
                glibc_diff.push_back(hex(big5));
            else if (theirs)
                glibc_only.push_back(hex(big5));
            else
                table_only.push_back(hex(big5));
        }
    }
    std::printf("Big5: %d codes, %d mapped by the table, %d round-trip\n", codes, mapped,
                round_trip);
    for (const auto &s : not_back)
        std::printf("  not back: %s\n", s.c_str());
    std::printf("ICU (Big5 vs EUC-TW of our bytes): %d decoded by both, %d agree (%.2f%%)\n",
                icu_both, icu_agree, icu_both ? 100.0 * icu_agree / icu_both : 0.0);
    for (const auto &s : icu_diff)
        std::printf("  ICU differs: %s\n", s.c_str());
    std::printf("glibc BIG5 -> EUC-TW: %d agree, %d differ\n", glibc_agree,
                static_cast<int>(glibc_diff.size()));
    for (const auto &s : glibc_diff)
        std::printf("  glibc differs: %s\n", s.c_str());
    std::printf("  only glibc maps (%zu): %s\n", glibc_only.size(), joined(glibc_only).c_str());
    std::printf("  only the table maps (%zu): %s\n", table_only.size(), joined(table_only).c_str());

    EXPECT_EQ(codes, 94 * 157);
    // Two Big5 codes share a CNS code with another run and map back there.
    EXPECT_EQ(mapped - round_trip, 2);
    if (glibc.ok()) {
        std::vector<std::string> expected(std::begin(kGlibcDifferences),
                                          std::end(kGlibcDifferences));
        EXPECT_EQ(glibc_diff, expected);
        EXPECT_EQ(glibc_only.size(), kOnlyGlibc);
        EXPECT_EQ(table_only.size(), kOnlyTable);
    }
}

}  // namespace
