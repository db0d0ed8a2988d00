// Shift_JIS / EUC-JP / ISO-2022-JP arithmetic: pair rules, lengths, the
// half-width routine and the string conversions, as tables of rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"
#include "mbkit/legacy.h"

namespace {

using Routine = char *(*)(const char *, char *);

std::string run(Routine routine, const std::string &src) {
    std::vector<char> out(5 * src.size() + 8, '\x7F');
    char *result = routine(src.c_str(), out.data());
    EXPECT_EQ(result, out.data());
    return std::string(out.data());
}

struct PairRow {
    int in1, in2, out1, out2;
};

TEST(LegacyPairs, ShiftJisToJis) {
    const PairRow rows[] = {
        {0x82, 0xA0, 0x24, 0x22},  // あ
        {0x81, 0x40, 0x21, 0x21},  // first cell
        {0x81, 0x7E, 0x21, 0x5F},  // last cell below 7F
        {0x81, 0x80, 0x21, 0x60},  // first cell above 7F
        {0x81, 0x9E, 0x21, 0x7E},  // last cell of the odd row
        {0x81, 0x9F, 0x22, 0x21},  // first cell of the even row
        {0x9F, 0xFC, 0x5E, 0x7E}, {0xE0, 0x40, 0x5F, 0x21}, {0xEF, 0xFC, 0x7E, 0x7E},
    };
    for (const auto &r : rows) {
        int a = r.in1, b = r.in2;
        EXPECT_EQ(mbsjispair2jis(&a, &b), r.out1);
        EXPECT_EQ(a, r.out1) << std::hex << r.in1 << " " << r.in2;
        EXPECT_EQ(b, r.out2) << std::hex << r.in1 << " " << r.in2;
        EXPECT_EQ(mbjispair2sjis(&a, &b), r.in1);
        EXPECT_EQ(b, r.in2);
    }
    EXPECT_EQ(mbsjispair2jis(nullptr, nullptr), 0);
}

TEST(LegacyLengths, AcrossEncodings) {
    struct Row {
        const char *s;
        int sjis_in_euc, euc_in_sjis;
    };
    const Row rows[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"\xB1", 2, 1},              // half-width: 8E B1 in EUC-JP; alone a cut-off lead there
        {"\x8E\xB1", 2, 1},          // 8E is a Shift_JIS lead; EUC-JP half-width
        {"\x82\xA0", 2, 2},          // あ
        {"\x82\xA0\xB1\xB1", 6, 4},  // EUC side: 82, A0 alone, then the pair B1 B1
        {"\x82", 1, 1},              // lead cut off by the terminator
        {"\x8E\x41", 2, 2},          // 8E with a non-katakana byte
        {"\x8F\xA1\xA1", 4, 3},      // EUC 8F passes through, then a pair
        {"\xF0\x40", 2, 2},          // user-defined: EUC-JP's substitute F4 FE
        {"\xFA\xB1", 2, 2},          // IBM extension: one pair, not FA then half-width
        {"\xFA", 1, 1},              // its lead cut off by the terminator
    };
    for (const auto &r : rows) {
        EXPECT_EQ(mbsjis2euclen(r.s), r.sjis_in_euc) << r.s;
        EXPECT_EQ(mbeuc2sjislen(r.s), r.euc_in_sjis) << r.s;
        // The lengths are those of the converted texts.
        EXPECT_EQ(run(mbsjis2euc, r.s).size(), static_cast<size_t>(r.sjis_in_euc)) << r.s;
        EXPECT_EQ(run(mbeuc2sjis, r.s).size(), static_cast<size_t>(r.euc_in_sjis)) << r.s;
    }
    EXPECT_EQ(mbsjis2euclen(nullptr), 0);
    EXPECT_EQ(mbeuc2sjislen(nullptr), 0);
}

TEST(LegacyLengths, LeadBytes) {
    struct Row {
        const char *p;
        int euc, sjis;
    };
    const Row rows[] = {
        {nullptr, 0, 0}, {"", 0, 0},       {"a", 1, 1},    {"\x7F", 1, 1},  {"\x80", -1, -1},
        {"\x81", -1, 2}, {"\x8E", 2, 2},   {"\x8F", 3, 2}, {"\x9F", -1, 2}, {"\xA0", -1, -1},
        {"\xA1", 2, 1},  {"\xDF", 2, 1},   {"\xE0", 2, 2}, {"\xEF", 2, 2},  {"\xF0", 2, -1},
        {"\xFE", 2, -1}, {"\xFF", -1, -1},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(mbeucleadlen(r.p), r.euc) << (r.p ? r.p : "null");
        EXPECT_EQ(mbsjisleadlen(r.p), r.sjis) << (r.p ? r.p : "null");
    }
}

TEST(LegacyHalfwidth, EveryKind) {
    struct Row {
        int b;
        const char *rest;
        int kind;
        int p1, p2;
        int advanced;  // bytes the cursor moved
    };
    const Row rows[] = {
        {0xB1, "", 1, 0x83, 0x41, 0},          // ｱ -> ア
        {0xB6, "\xDE", 1, 0x83, 0x4A, 0},      // kind 1 never joins
        {0xB6, "\xDE", 5, 0x83, 0x4B, 1},      // ｶﾞ -> ガ
        {0xCA, "\xDF", 5, 0x83, 0x70, 1},      // ﾊﾟ -> パ
        {0xCA, "\xDE", 5, 0x83, 0x6F, 1},      // ﾊﾞ -> バ
        {0xB3, "\xDE", 5, 0x83, 0x94, 1},      // ｳﾞ -> ヴ
        {0xB1, "\xDE", 5, 0x83, 0x41, 0},      // ｱ takes no mark
        {0xB6, "\xDF", 5, 0x83, 0x4A, 0},      // ｶ takes no semi-voiced mark
        {0xB6, "", 5, 0x83, 0x4A, 0},          // terminator: nothing joins
        {0xB6, "\x8E\xDE", 4, 0x83, 0x4B, 2},  // EUC-JP ｶﾞ
        {0xCE, "\x8E\xDF", 4, 0x83, 0x7C, 2},  // EUC-JP ﾎﾟ -> ポ
        {0xB6, "\x8E\xB1", 4, 0x83, 0x4A, 0},  // 8E with no mark: cursor back
        {0xB6, "\x8E", 4, 0x83, 0x4A, 0},      // 8E cut off by the terminator
        {0xB6, "\xDE", 4, 0x83, 0x4A, 0},      // kind 4 wants 8E before the mark
        {0xDE, "", 1, 0x81, 0x4A, 0},          // ﾞ -> ゛
        {0xDF, "", 1, 0x81, 0x4B, 0},          // ﾟ -> ゜
        {0xA1, "", 1, 0x81, 0x42, 0},          // ｡ -> 。
        {0x41, "", 1, 0x41, 0x99, 0},          // not half-width: unchanged
    };
    for (const auto &r : rows) {
        const char *cursor = r.rest;
        int p1 = r.b, p2 = 0x99;
        mbhankaku2zenkaku(&cursor, &p1, &p2, r.kind);
        EXPECT_EQ(p1, r.p1) << std::hex << r.b << " kind " << r.kind;
        EXPECT_EQ(p2, r.p2) << std::hex << r.b << " kind " << r.kind;
        EXPECT_EQ(cursor - r.rest, r.advanced) << std::hex << r.b << " kind " << r.kind;
    }
    int p1 = 0xB6, p2 = 0;
    mbhankaku2zenkaku(nullptr, &p1, &p2, 5);  // no cursor: no joining
    EXPECT_EQ(p2, 0x4A);
    mbhankaku2zenkaku(nullptr, nullptr, nullptr, 5);
}

struct ConvRow {
    Routine routine;
    const char *name;
    std::string in, out;
};

void check_rows(const std::vector<ConvRow> &rows) {
    for (const auto &r : rows) {
        EXPECT_EQ(run(r.routine, r.in), r.out) << r.name << " of \"" << r.in << "\"";
    }
}

#define ROUTINE(f) f, #f
using namespace std::string_literals;

TEST(LegacyConvert, ShiftJisAndEuc) {
    check_rows({
        {ROUTINE(mbsjis2euc), "\x82\xA0\xB1", "\xA4\xA2\x8E\xB1"},
        {ROUTINE(mbeuc2sjis), "\xA4\xA2\x8E\xB1", "\x82\xA0\xB1"},
        {ROUTINE(mbsjis2euc), "a\r\nb", "a\r\nb"},
        {ROUTINE(mbsjis2euc), "\x88\x9F\xEA\xA4", "\xB0\xA1\xF4\xA6"},  // 亜 and the last kanji
        {ROUTINE(mbeuc2sjis), "\xB0\xA1\xF4\xA6", "\x88\x9F\xEA\xA4"},
        // Invalid pairs pass through unchanged.
        {ROUTINE(mbsjis2euc), "\x82\x20z", "\x82\x20z"},
        {ROUTINE(mbsjis2euc), "\x82\xFD", "\x82\xFD"},
        {ROUTINE(mbsjis2euc), "\x80\xA0\xF0\xFF", "\x80\xA0\xF0\xFF"},
        {ROUTINE(mbeuc2sjis),
         "\xA4"
         "a",
         "\xA4"
         "a"},
        {ROUTINE(mbeuc2sjis), "\x8E\xE0", "\x8E\xE0"},
        {ROUTINE(mbeuc2sjis), "\x8F\xA2\xAF", "\x8F\x81\xAD"},  // 8F alone, then a 0208 pair
        // A unit cut off by the terminator is kept as read.
        {ROUTINE(mbsjis2euc), "a\x82", "a\x82"},
        {ROUTINE(mbeuc2sjis), "a\xA4", "a\xA4"},
        {ROUTINE(mbeuc2sjis), "a\x8E", "a\x8E"},
    });
}

TEST(LegacyConvert, IntoIso2022Jp) {
    check_rows({
        {ROUTINE(mbsjis2jis),
         "\x82\xA0"
         "a",
         "\x1B$B\x24\x22\x1B(Ja"},
        {ROUTINE(mbsjis2jis), "\xB1\xB1", "\x1B$B\x25\x22\x25\x22\x1B(J"},
        {ROUTINE(mbsjis2jis), "\xB6\xDE", "\x1B$B\x25\x2B\x21\x2B\x1B(J"},  // no joining
        {ROUTINE(mbsjis2jis), "a\x82\xA0\n\x82\xA0", "a\x1B$B\x24\x22\x1B(J\n\x1B$B\x24\x22\x1B(J"},
        {ROUTINE(mbsjis2jis), "plain", "plain"},
        {ROUTINE(mbsjis2jis), "\x82\x20", "\x82\x20"},  // invalid pair: no escape
        {ROUTINE(mbsjis2jis), "\x82\xA0\x82", "\x1B$B\x24\x22\x82\x1B(J"},  // cut-off lead
        {ROUTINE(mbeuc2jis),
         "\xA4\xA2"
         "a",
         "\x1B$B\x24\x22\x1B(Ja"},
        {ROUTINE(mbeuc2jis), "\x8E\xB1\xA4\xA2", "\x1B$B\x25\x22\x24\x22\x1B(J"},
        {ROUTINE(mbeuc2jis), "\x8E\x41", "\x8E\x41"},
        {ROUTINE(mbeuc2jis), "\xA4", "\xA4"},
        {ROUTINE(mbeuc2jis), "", ""},
    });
}

TEST(LegacyConvert, FromIso2022Jp) {
    check_rows({
        {ROUTINE(mbjis2sjis), "\x1B$B\x24\x22\x1B(Ba",
         "\x82\xA0"
         "a"},
        {ROUTINE(mbjis2euc), "\x1B$B\x24\x22\x1B(Ba",
         "\xA4\xA2"
         "a"},
        {ROUTINE(mbjis2sjis), "\x1B$@\x24\x22\x1B(J", "\x82\xA0"},           // ESC $ @
        {ROUTINE(mbjis2sjis), "\x1BK\x24\x22\x1BH\x24\x22", "\x82\xA0$\""},  // ESC K, other escape
        // Line ends leave two-byte mode.
        {ROUTINE(mbjis2sjis), "\x1B$B\x24\x22\n\x24\x22", "\x82\xA0\n$\""},
        {ROUTINE(mbjis2euc), "\x1B$B\x24\x22\r\x24\x22", "\xA4\xA2\r$\""},
        // ESC ( I is not recognised: the katakana bytes are copied.
        {ROUTINE(mbjis2sjis), "\x1B(I\x31\x32", "\x31\x32"},
        // Escapes cut off by the terminator produce nothing.
        {ROUTINE(mbjis2sjis), "a\x1B", "a"},
        {ROUTINE(mbjis2sjis), "a\x1B$", "a"},
        {ROUTINE(mbjis2euc), "a\x1B(", "a"},
        // A two-byte-mode pair cut off by the terminator keeps its first byte.
        {ROUTINE(mbjis2sjis), "\x1B$B\x24\x22\x24", "\x82\xA0$"},
        {ROUTINE(mbjis2euc), "\x1B$B\x24", "$"},
        // Bytes outside 21-7E in two-byte mode are copied alone.
        {ROUTINE(mbjis2sjis), "\x1B$B \x24\x22", " \x82\xA0"},
        {ROUTINE(mbjis2euc), "\x1B$B\xA0\x24\x22", "\xA0\xA4\xA2"},
        {ROUTINE(mbjis2sjis), "\x1B$B\x24\x1B(Ba", "$a"},
    });
}

TEST(LegacyConvert, NullArguments) {
    char out[4] = "xyz";
    EXPECT_EQ(mbsjis2euc(nullptr, out), out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(mbsjis2jis("a", nullptr), nullptr);
}

}  // namespace
