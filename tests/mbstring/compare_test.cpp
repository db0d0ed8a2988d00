// Case-insensitive and first-character comparison in the native codeset.
#include <gtest/gtest.h>
#include <strings.h>

#include <string>
#include <vector>

#include "codeset/native.h"
#include "mbkit/mbstring.h"
#include "mbstring/compare_fixture.h"

namespace {

using namespace mbkit::test::cmp;

struct CompareRow {
    int codeset;
    std::string a, b;
    int expected;  // sign of the result
};

std::string describe(const CompareRow &r) {
    return "codeset " + std::to_string(r.codeset) + ": \"" + hex(r.a) + "\" vs \"" + hex(r.b) +
           "\"";
}

const std::vector<CompareRow> kStricmpRows = {
    // single-byte: the runtime's comparison in the C locale, only A-Z fold
    {kWestern, "HELLO", "hello", 0},
    {kWestern, "abc", "ABD", -1},
    {kWestern, "abc", "ab", 1},
    {kWestern, "\xC9T\xC9", "\xE9t\xE9", -1},  // "ÉTÉ"/"été": no folding outside ASCII
    {kWestern, "_", "A", -1},                  // compared as lower case: '_' < 'a'
    {kWestern, "", "", 0},
    // UTF-8: code points and their case folding
    {kUtf8, "HELLO world", "hello WORLD", 0},
    {kUtf8, "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", 0},  // ÉTÉ / été
    {kUtf8, "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1",
     0},                                 // ΣΟΦΙΑ / σοφια
    {kUtf8, "\xCF\x82", "\xCE\xA3", 0},  // final sigma folds to sigma
    {kUtf8, "\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90",
     "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", 0},  // МОСКВА / москва
    {kUtf8, "\xEF\xBC\xA1\xEF\xBC\xA2", "\xEF\xBD\x81\xEF\xBD\x82", 0},  // full-width ＡＢ / ａｂ
    {kUtf8, "\xE2\x84\xAA", "k", 1},  // Kelvin sign: the longer encoding sorts after
    {kUtf8, "k", "\xE2\x84\xAA", -1},
    {kUtf8, "E\xCC\x81t\xC3\xA9", "e\xCC\x81T\xC3\x89",
     0},                                            // combining marks compare as code points
    {kUtf8, "\xC3\xA9", "e\xCC\x81", 1},            // precomposed vs decomposed: by length
    {kUtf8, "a\xE3\x81\x82", "A\xE3\x81\x84", -1},  // あ < い
    {kUtf8, "ab", "abc", -1},
    {kUtf8, "ab\xE3\x81", "AB", 0},      // an ill-formed tail counts as the end
    {kUtf8, "ab\xFF", "AB\xC0\x80", 0},  // both stop at an ill-formed sequence
    {kUtf8, "ab\xED\xA0\x80", "AB", 0},  // a surrogate does not decode
    {kUtf8, "ab\xE3\x81", "ABc", -1},    // ill-formed (length 0) before "c" (length 1)
    {kUtf8, "\xC3", "\xC3", 0},          // lead byte right before the terminator
    // Shift_JIS: one-byte characters fold, two-byte characters compare as bytes
    {kShiftJis, "HELLO", "hello", 0},
    {kShiftJis, "A\x82\xA0", "a\x82\xA0", 0},
    {kShiftJis, "\x82\xA0", "\x82\xA2", -1},
    {kShiftJis, "\x83\x41", "\x83\x61", -1},  // trail bytes 'A'/'a' are not folded (ア vs ャ)
    {kShiftJis, "\x82\x60", "\x82\x81", -1},  // full-width Ａ / ａ are not folded
    {kShiftJis, "\xB1", "\x82\xA0", -1},      // a one-byte character sorts before a two-byte one
    {kShiftJis, "\x82\xA0", "A", 1},
    {kShiftJis, "\x81\x40x", "\x81\x40X", 0},
    {kShiftJis, "a\x82", "A", 0},      // lead byte before the terminator: invalid, counts as end
    {kShiftJis, "a\xFF", "A\xF0", 0},  // both invalid
    {kShiftJis, "ab", "abc", -1},
    // EUC-JP
    {kEucJp, "ABC", "abc", 0},
    {kEucJp, "\xA4\xA2", "\xA4\xA4", -1},
    {kEucJp, "\x8E\xB1", "\x8F\xB0\xA1",
     -1},                                    // two-byte half-width katakana before a JIS X 0212 one
    {kEucJp, "x\xA3\xC1", "X\xA3\xE1", -1},  // full-width Ａ / ａ are not folded
    {kEucJp, "a\x8F\xB0", "A", 0},           // incomplete three-byte character at the end
    // Big5
    {kBig5, "Big5", "BIG5", 0},
    {kBig5, "\xA4\x41", "\xA4\x61", -1},  // trail bytes 'A'/'a' are not folded
    {kBig5, "\xA4\x40", "a", 1},
    {kBig5, "x\xA4", "X", 0},
};

TEST(Mbstricmp, Table) {
    for (const auto &r : kStricmpRows) {
        NativeCodeset native(r.codeset);
        HeapString a(r.a), b(r.b);
        EXPECT_EQ(sign(mbstricmp(a.get(), b.get())), r.expected) << describe(r);
        EXPECT_EQ(sign(mbstricmp(b.get(), a.get())), -r.expected) << describe(r) << " (swapped)";
    }
}

TEST(Mbstricmp, NullGivesZero) {
    for (int id : {kWestern, kShiftJis, kUtf8}) {
        NativeCodeset native(id);
        EXPECT_EQ(mbstricmp(nullptr, "a"), 0);
        EXPECT_EQ(mbstricmp("a", nullptr), 0);
        EXPECT_EQ(mbstrnicmp(nullptr, "a", 3), 0);
        EXPECT_EQ(mbcharcmp("a", nullptr, 3), 0);
    }
}

// The ASCII fast path against strcasecmp, for every length across the short
// prefix, the block loop and the growing chunks, and a difference (of case
// or of letter) or a non-ASCII byte at every position.
TEST(Mbstricmp, AsciiRunsAgreeWithStrcasecmp) {
    for (int id : {kUtf8, kShiftJis, kEucJp, kBig5}) {
        NativeCodeset native(id);
        for (std::size_t len : {1u, 15u, 16u, 17u, 31u, 63u, 64u, 80u, 200u, 300u}) {
            std::string lower, upper;
            for (std::size_t i = 0; i < len; ++i) {
                lower += static_cast<char>('a' + i % 26);
                upper += static_cast<char>('A' + i % 26);
            }
            for (std::size_t pos = 0; pos < len; ++pos) {
                std::string other = upper;
                other[pos] = static_cast<char>(other[pos] == 'Z' ? 'Y' : other[pos] + 1);
                HeapString a(lower), b(upper), c(other), shorter(upper.substr(0, pos));
                EXPECT_EQ(mbstricmp(a.get(), b.get()), 0) << id << " len " << len;
                EXPECT_EQ(sign(mbstricmp(a.get(), c.get())),
                          sign(strcasecmp(lower.c_str(), other.c_str())))
                    << id << " len " << len << " pos " << pos;
                EXPECT_EQ(mbstricmp(a.get(), shorter.get()), 1)
                    << id << " len " << len << " pos " << pos;
                EXPECT_EQ(mbstrnicmp(a.get(), c.get(), pos), 0)
                    << id << " len " << len << " pos " << pos;
                std::string high = lower;
                high[pos] = '\x80';  // not ASCII: ends the fast path on one side only
                HeapString h(high);
                EXPECT_NE(mbstricmp(h.get(), b.get()), 0) << id << " len " << len << " pos " << pos;
            }
        }
    }
}

struct BoundedRow {
    int codeset;
    std::string a, b;
    std::size_t n;
    int expected;
};

const std::vector<BoundedRow> kStrnicmpRows = {
    {kWestern, "HELLOx", "helloy", 5, 0},
    {kWestern, "HELLOx", "helloy", 6, -1},
    {kWestern, "abc", "xyz", 0, 0},
    {kUtf8, "abc", "xyz", 0, 0},
    {kShiftJis, "abc", "xyz", 0, 0},
    // UTF-8: the budget is in bytes; a code point that does not fit counts as the end
    {kUtf8, "\xC3\x89T\xC3\x89x", "\xC3\xA9t\xC3\xA9y", 5, 0},
    {kUtf8, "\xC3\x89T\xC3\x89x", "\xC3\xA9t\xC3\xA9y", 6, -1},
    {kUtf8, "a\xC3\x89", "A\xC3\x80", 2, 0},  // budget ends inside É / À on both sides
    {kUtf8, "a\xC3\x89", "A\xC3\x80", 3, 1},
    {kUtf8, "a\xC3\x89", "Ab", 2, -1},  // É does not fit, "b" does
    {kUtf8, "\xCE\xA3\xCE\xA3x", "\xCF\x83\xCF\x82y", 4, 0},
    // Shift_JIS: character lengths are asked with the bytes still allowed
    {kShiftJis, "AB\x82\xA0", "ab\x82\xA2", 3, 0},  // the two-byte character does not fit
    {kShiftJis, "AB\x82\xA0", "ab\x82\xA2", 4, -1},
    {kShiftJis, "AB\x82\xA0", "abc", 3, -1},     // no fit against "c"
    {kShiftJis, "\x83\x41", "\x83\x61", 2, -1},  // trail byte 'A'/'a' not folded
    {kShiftJis, "\x83\x41", "\x83\x61", 1, 0},
    {kShiftJis, "x\x82", "X\x82", 5, 0},  // lead byte before the terminator
    // EUC-JP and Big5
    {kEucJp, "\x8F\xB0\xA1", "\x8F\xB0\xA2", 2, 0},
    {kEucJp, "\x8F\xB0\xA1", "\x8F\xB0\xA2", 3, -1},
    {kEucJp, "Ab\xA4\xA2", "aB\xA4\xA2", 100, 0},
    {kBig5, "\xA4\x41", "\xA4\x61", 1, 0},
    {kBig5, "\xA4\x41", "\xA4\x61", 2, -1},
    {kBig5, "Q\xA4\x40q", "q\xA4\x40Q", 4, 0},
};

TEST(Mbstrnicmp, Table) {
    for (const auto &r : kStrnicmpRows) {
        NativeCodeset native(r.codeset);
        HeapString a(r.a), b(r.b);
        EXPECT_EQ(sign(mbstrnicmp(a.get(), b.get(), r.n)), r.expected)
            << "codeset " << r.codeset << ": \"" << hex(r.a) << "\" vs \"" << hex(r.b) << "\" n "
            << r.n;
    }
}

const std::vector<BoundedRow> kCharcmpRows = {
    {kWestern, "ax", "ay", 5, 0},  // only the first character counts
    {kWestern, "b", "a", 5, 1},
    {kWestern, "\xE9", "e", 5, 1},  // bytes as unsigned values
    {kWestern, "A", "a", 5, -1},    // case-sensitive
    {kUtf8, "ax", "ay", 5, 0},
    {kUtf8, "e\xCC\x81x", "e\xCC\x81y", 10, 0},  // a base with its mark is one character
    {kUtf8, "e\xCC\x81", "e", 10, 1},            // longer character sorts after
    {kUtf8, "e\xCC\x81", "ex", 1, 0},            // within 1 byte both are "e"
    {kUtf8, "\xC3\xA9", "\xC3\x89", 5, 1},
    {kUtf8, "\xE3\x81", "\xE3\x81", 5, 0},  // incomplete: both count as length 0
    {kUtf8, "ab", "xy", 0, 0},
    {kShiftJis, "\x82\xA0x", "\x82\xA0y", 5, 0},
    {kShiftJis, "\x82\xA0", "\x82\xA2", 5, -1},
    {kShiftJis, "\x82\xA0", "\x82\xA2", 1, 0},  // neither fits in one byte
    {kShiftJis, "\x82", "a", 5, -1},            // invalid (lead before terminator) as length 0
    {kEucJp, "\x8F\xB0\xA1", "\xA4\xA2", 5, 1},
    {kBig5, "A", "\xA4\x40", 5, -1},
};

TEST(Mbcharcmp, Table) {
    for (const auto &r : kCharcmpRows) {
        NativeCodeset native(r.codeset);
        HeapString a(r.a), b(r.b);
        EXPECT_EQ(mbcharcmp(a.get(), b.get(), r.n), r.expected)
            << "codeset " << r.codeset << ": \"" << hex(r.a) << "\" vs \"" << hex(r.b) << "\" n "
            << r.n;
    }
}

// The first comparison of a process chooses the native codeset first.
TEST(Mbstricmp, RunsTheLazyInitialisation) {
    NativeStateGuard state;
    mbkit::codeset::g_native = {};
    EXPECT_EQ(mbstricmp("A", "a"), 0);
    EXPECT_TRUE(mbkit::codeset::g_native.initialised);
}

}  // namespace

// An escape-sequence native codeset (maximum character length 0) is walked
// byte by byte: different strings never compare equal and case mapping
// keeps the string.
TEST(EscapeSequenceNative, ComparesAndMapsByteByByte) {
    int previous = mbsetcodeset(3);
    EXPECT_NE(mbstricmp("abc", "xyz"), 0);
    EXPECT_EQ(mbstricmp("ABC", "abc"), 0);
    char s[] = "abc\x1b$B";
    mbstrupr(s);
    EXPECT_STREQ(s, "ABC\x1b$B");
    char first[] = "xy";
    EXPECT_EQ(mbupperfirst(first), 1);
    EXPECT_STREQ(first, "Xy");
    int bad = -1;
    EXPECT_TRUE(mbstrcheckclass("ABC", &bad, 105));
    mbsetcodeset(previous);
}
