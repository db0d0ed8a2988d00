// Case mapping in place and the character-class test in the native codeset.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <string>
#include <vector>

#include "mbkit/mbstring.h"
#include "mbstring/compare_fixture.h"

namespace {

using namespace mbkit::test::cmp;

using MapFn = int (*)(char *);

struct MapRow {
    int codeset;
    MapFn map;
    std::string input;
    std::string expected;  // the string up to its (possibly new) terminator
    int result;
};

const std::vector<MapRow> kMapRows = {
    // single-byte: the runtime's mapping in the C locale
    {kWestern, mbstrupr, "hello \xE9t\xE9", "HELLO \xE9T\xE9", 9},  // é is not mapped
    {kWestern, mbstrlwr, "ABC\xC9", "abc\xC9", 4},
    {kWestern, mbstrupr, "", "", 0},
    // UTF-8: mappings of the same length replace the code point
    {kUtf8, mbstrupr, "hello", "HELLO", 5},
    {kUtf8, mbstrupr, "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 5},  // été -> ÉTÉ
    {kUtf8, mbstrlwr, "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91",
     "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1", 10},  // ΣΟΦΙΑ -> σοφια
    {kUtf8, mbstrupr, "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
     "\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90", 12},  // москва -> МОСКВА
    {kUtf8, mbstrupr, "\xEF\xBD\x81\xEF\xBD\x82", "\xEF\xBC\xA1\xEF\xBC\xA2", 6},  // ａｂ -> ＡＢ
    {kUtf8, mbstrupr, "e\xCC\x81t\xC3\xA9", "E\xCC\x81T\xC3\x89", 6},  // marks stay as they are
    {kUtf8, mbstrupr, "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC", 6},  // 日本
    // UTF-8: mappings that would change the length leave the code point alone
    {kUtf8, mbstrlwr, "\xC4\xB0X", "\xC4\xB0x", 3},        // İ -> i is shorter
    {kUtf8, mbstrupr, "\xC4\xB1x", "\xC4\xB1X", 3},        // ı -> I is shorter
    {kUtf8, mbstrupr, "\xC3\x9Fx", "\xC3\x9FX", 3},        // ß has no one-code-point upper case
    {kUtf8, mbstrupr, "\xC5\x89x", "\xC5\x89X", 3},        // ŉ likewise
    {kUtf8, mbstrlwr, "\xC8\xBA", "\xC8\xBA", 2},          // Ⱥ -> U+2C65 is longer
    {kUtf8, mbstrupr, "\xE2\xB1\xA5", "\xE2\xB1\xA5", 3},  // U+2C65 -> Ⱥ is shorter
    {kUtf8, mbstrlwr, "\xE2\x84\xAA", "\xE2\x84\xAA", 3},  // Kelvin sign -> k
    // UTF-8: an ill-formed sequence cuts the string
    {kUtf8, mbstrupr, "ab\xE3\x81xy", "AB", 2},
    {kUtf8, mbstrupr,
     "ab\xC0\x80"
     "cd",
     "AB", 2},  // overlong
    {kUtf8, mbstrupr,
     "ab\xED\xA0\x80"
     "cd",
     "AB", 2},  // surrogate
    {kUtf8, mbstrlwr, "A\x80", "a", 1},
    {kUtf8, mbstrupr, "a\xE3", "A", 1},  // lead byte right before the terminator
    // Shift_JIS: only one-byte characters change
    {kShiftJis, mbstrupr, "abc\x82\xA0xyz", "ABC\x82\xA0XYZ", 8},
    {kShiftJis, mbstrlwr, "\x83\x41\x83\x61Q", "\x83\x41\x83\x61q", 5},  // trail bytes 'A'/'a' kept
    {kShiftJis, mbstrupr, "\x82\x81", "\x82\x81", 2},                    // full-width ａ kept
    {kShiftJis, mbstrupr,
     "a\xB1"
     "b",
     "A\xB1"
     "B",
     3},                                       // half-width katakana kept
    {kShiftJis, mbstrupr, "ab\x82", "AB", 2},  // incomplete at the end
    {kShiftJis, mbstrupr,
     "ab\xF0"
     "cd",
     "AB", 2},
    // EUC-JP and Big5
    {kEucJp, mbstrupr, "x\xA3\xE1y", "X\xA3\xE1Y", 4},
    {kEucJp, mbstrupr,
     "a\x8F\xB0\xA1"
     "b",
     "A\x8F\xB0\xA1"
     "B",
     5},
    {kEucJp, mbstrlwr, "A\x8F\xB0", "a", 1},
    {kBig5, mbstrlwr, "\xA4\x41Z", "\xA4\x41z", 3},
    {kBig5, mbstrupr, "q\xA4", "Q", 1},
    // first character only
    {kWestern, mbupperfirst, "abc", "Abc", 1},
    {kWestern, mbupperfirst, "", "", 0},
    {kUtf8, mbupperfirst, "\xC3\xA9lan", "\xC3\x89lan", 2},
    {kUtf8, mbupperfirst,
     "e\xCC\x81"
     "cole",
     "E\xCC\x81"
     "cole",
     3},
    {kUtf8, mblowerfirst,
     "\xC3\x89"
     "COLE",
     "\xC3\xA9"
     "COLE",
     2},
    {kUtf8, mbupperfirst, "", "", 0},
    {kUtf8, mbupperfirst,
     "\x80"
     "abc",
     "\x80"
     "abc",
     1},  // invalid: unchanged, 1
    {kUtf8, mbupperfirst,
     "\xC0\x80"
     "abc",
     "\xC0\x80"
     "abc",
     1},  // overlong: unchanged, 1
    {kUtf8, mbupperfirst,
     "\xC4\xB1"
     "a",
     "\xC4\xB1"
     "a",
     2},  // ı stays
    {kUtf8, mbupperfirst, "\xE3", "\xE3", 1},
    {kShiftJis, mbupperfirst, "ab", "Ab", 1},
    {kShiftJis, mbupperfirst,
     "\x82\xA0"
     "a",
     "\x82\xA0"
     "a",
     2},
    {kShiftJis, mbupperfirst,
     "\xF0"
     "a",
     "\xF0"
     "a",
     1},
    {kShiftJis, mbupperfirst, "\x82", "\x82", 1},
    {kEucJp, mblowerfirst, "AB", "aB", 1},
};

TEST(CaseMapping, Table) {
    for (const auto &r : kMapRows) {
        NativeCodeset native(r.codeset);
        // The heap block has exactly the input's size: a write behind the
        // terminator, or a read of it, is reported by AddressSanitizer.
        HeapString s(r.input);
        int result = r.map(s.get());
        EXPECT_EQ(hex(s.str()), hex(r.expected)) << "codeset " << r.codeset << ": " << hex(r.input);
        EXPECT_EQ(result, r.result) << "codeset " << r.codeset << ": " << hex(r.input);
    }
}

TEST(CaseMapping, NullGivesZero) {
    for (int id : {kWestern, kShiftJis, kUtf8}) {
        NativeCodeset native(id);
        EXPECT_EQ(mbstrupr(nullptr), 0);
        EXPECT_EQ(mbstrlwr(nullptr), 0);
        EXPECT_EQ(mbupperfirst(nullptr), 0);
    }
}

// Every code point whose simple mapping keeps its UTF-8 length round-trips
// through mbstrupr exactly as ICU maps it; the others stay unchanged. The
// bytes behind the terminator are never touched.
TEST(CaseMapping, Utf8AgreesWithIcuSimpleMappings) {
    NativeCodeset native(kUtf8);
    for (UChar32 c = 0x80; c < 0x20000; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        char buf[8] = {};
        int32_t len = 0;
        U8_APPEND_UNSAFE(buf, len, c);
        buf[len + 1] = '\x5A';  // sentinel behind the terminator
        UChar32 upper = u_toupper(c);
        UChar32 expected = U8_LENGTH(upper) == len ? upper : c;
        ASSERT_EQ(mbstrupr(buf), len) << std::hex << c;
        int32_t i = 0;
        UChar32 got;
        U8_NEXT_UNSAFE(buf, i, got);
        ASSERT_EQ(got, expected) << std::hex << c;
        ASSERT_EQ(buf[len + 1], '\x5A') << std::hex << c;
    }
}

struct ClassRow {
    int codeset;
    std::string s;
    int test;
    bool expected;
    int offset;  // stored when the result is false
};

const std::vector<ClassRow> kClassRows = {
    {kWestern, "ABC123", 105, true, 0},
    {kWestern, "ABc", 105, false, 2},
    {kWestern, "abC", 106, false, 2},
    {kWestern, "a\tb", 104, true, 0},
    {kWestern, "\x01\x7F\xE9", 104, true, 0},  // every one-byte character is printable here
    {kWestern, "\xE9", 105, true, 0},          // é is no lower-case letter in the C locale
    {kWestern, "", 105, true, 0},
    {kUtf8, "\xC3\x89T\xC3\x89", 105, true, 0},
    {kUtf8, "\xC3\x89T\xC3\xA9", 105, false, 3},
    {kUtf8, "\xCF\x83", 106, true, 0},
    {kUtf8, "x\xCE\xA3", 106, false, 1},
    {kUtf8, "\xE6\x97\xA5\xE6\x9C\xAC", 104, true, 0},
    {kUtf8, "a\xC2\x85", 104, false, 1},      // U+0085 is a control
    {kUtf8, "a\xE2\x80\x8B", 104, false, 1},  // U+200B is a format character
    {kUtf8, "ab\xE3\x81", 104, false, 2},     // ill-formed
    {kUtf8, "e\xCC\x81", 105, false, 0},      // judged by its base "e"
    {kUtf8, "E\xCC\x81", 105, true, 0},
    {kUtf8, "ab\xFF", 999, false, 2},  // an invalid byte fails any test
    {kUtf8, "ab\xC3", 999, false, 2},  // lead byte right before the terminator
    {kUtf8, "abc", 999, true, 0},
    {kShiftJis, "\x82\xA0\x82\xA2", 104, true, 0},
    {kShiftJis, "A\x83\x61", 105, true, 0},  // trail byte 'a' is no lower-case letter
    {kShiftJis, "AB\x82", 104, false, 2},
    {kShiftJis, "Aa", 105, false, 1},
    {kEucJp, "\xA4\xA2x", 105, false, 2},
    {kEucJp, "\x8F\xB0\xA1", 106, true, 0},
    {kBig5, "\xA4\x61", 105, true, 0},
    {kBig5, "\xA4\x61Z", 106, false, 2},
};

TEST(Mbstrcheckclass, Table) {
    for (const auto &r : kClassRows) {
        NativeCodeset native(r.codeset);
        HeapString s(r.s);
        int offset = -7;
        EXPECT_EQ(mbstrcheckclass(s.get(), &offset, r.test), r.expected)
            << "codeset " << r.codeset << ": " << hex(r.s) << " test " << r.test;
        EXPECT_EQ(offset, r.expected ? -7 : r.offset)
            << "codeset " << r.codeset << ": " << hex(r.s) << " test " << r.test;
    }
}

TEST(Mbstrcheckclass, NullArguments) {
    NativeCodeset native(kUtf8);
    int offset = -7;
    EXPECT_FALSE(mbstrcheckclass(nullptr, &offset, 105));
    EXPECT_EQ(offset, -7);
    EXPECT_FALSE(mbstrcheckclass("Ab", nullptr, 105));  // no offset to store: just the answer
}

}  // namespace
