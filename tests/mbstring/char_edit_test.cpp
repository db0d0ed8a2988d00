// Cutting strings in place by character index, and padding to a width in
// characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mbkit/mbstring.h"
#include "mbstring/native_codeset.h"

namespace {

using mbkit::test::ExactString;
using mbkit::test::NativeCodeset;

// Runs the in-place cutting functions and the two padding functions over tables of literal
// strings, with one native codeset selected per row. The codeset decides where characters begin
// and end, so counts, indexes and widths in the tables are in characters, not bytes. Cutting is
// checked through both the returned count and the string left in the buffer, padding through the
// newly allocated result.
constexpr int kSjis = 5, kEucJp = 4, kCp1251 = 24, kUtf8 = 65;

struct KeepRow {
    int codeset;
    const char *s;
    int n;
    const char *trunc;  // mbtruncchars(s, n)
    // Return value in characters: "a\x82\xA0" is three bytes in codeset 5 but counts as 2.
    int trunc_kept;
    const char *last;  // mbkeeplastchars(s, n)
    int last_kept;
};

// Letters such as "b" are written \x62 after a hex escape, because the compiler would otherwise
// read them as further hex digits of that escape.
const KeepRow kKeepRows[] = {
    {kSjis, "a\x82\xA0\x62\x82\xA2", 2, "a\x82\xA0", 2, "b\x82\xA2", 2},
    {kSjis, "a\x82\xA0\x62", 9, "a\x82\xA0\x62", 3, "a\x82\xA0\x62", 3},
    {kSjis, "a\x82\xA0\x62", 0, "", 0, "", 0},
    {kSjis, "a\x82\xA0\x62", -1, "", 0, "", 0},
    // An invalid byte ends the valid part: mbtruncchars cuts there even when n
    // is larger; mbkeeplastchars keeps a short string with its tail as it is
    // and otherwise drops the tail.
    {kSjis, "ab\x80xy", 9, "ab", 2, "ab\x80xy", 2},
    {kSjis, "ab\x80xy", 1, "a", 1, "b", 1},
    {kEucJp, "\x8F\xB0\xA1\xA4\xA2\x41", 2, "\x8F\xB0\xA1\xA4\xA2", 2, "\xA4\xA2\x41", 2},
    {kUtf8, "e\xCC\x81\x61\xE3\x81\x82", 1, "e\xCC\x81", 1, "\xE3\x81\x82", 1},
    {kUtf8, "e\xCC\x81\x61\xE3\x81\x82", 2, "e\xCC\x81\x61", 2, "a\xE3\x81\x82", 2},
    {kCp1251, "\xC0\xE1\xC2", 2, "\xC0\xE1", 2, "\xE1\xC2", 2},
};

TEST(CharEdit, TruncateAndKeepLast) {
    for (const KeepRow &row : kKeepRows) {
        NativeCodeset native(row.codeset);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kKeepRows));
        // Both functions edit their argument, so each gets its own copy of the row's string.
        ExactString a(row.s), b(row.s);
        EXPECT_EQ(mbtruncchars(a.get(), row.n), row.trunc_kept);
        EXPECT_STREQ(a.get(), row.trunc);
        EXPECT_EQ(mbkeeplastchars(b.get(), row.n), row.last_kept);
        EXPECT_STREQ(b.get(), row.last);
    }
}

struct SubstrRow {
    int codeset;
    const char *s;
    int first;
    // Inclusive, so 2 to 4 keeps three characters. A last of -1 means up to the end, even with
    // first 0, where last = first - 1 would otherwise give an empty string.
    int last;
    const char *kept;
    int count;
};

const SubstrRow kSubstrRows[] = {
    {kSjis, "a\x82\xA0\x62\x82\xA2\x63", 2, 4, "b\x82\xA2\x63", 3},
    {kSjis, "a\x82\xA0\x62\x82\xA2\x63", 1, 1, "\x82\xA0", 1},
    {kSjis, "a\x82\xA0\x62", 0, -1, "a\x82\xA0\x62", 3},
    {kSjis, "a\x82\xA0\x62", 1, -1, "\x82\xA0\x62", 2},
    {kSjis, "a\x82\xA0\x62", 2, 1, "", 0},                // last = first - 1
    {kSjis, "a\x82\xA0\x62", 3, 5, "", 0},                // first beyond the end
    {kSjis, "a\x82\xA0\x62", 2, 0, "b", 1},               // negative count: to the end
    {kSjis, "a\x82\xA0\x62", -1, 3, "a\x82\xA0\x62", 3},  // only counts
    {kUtf8, "xe\xCC\x81y", 1, 1, "e\xCC\x81", 1},
    {kCp1251, "\xC0\xE1\xC2", 1, 1, "\xE1", 1},
};

TEST(CharEdit, SubstringByCharacterIndex) {
    for (const SubstrRow &row : kSubstrRows) {
        NativeCodeset native(row.codeset);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kSubstrRows));
        ExactString s(row.s);
        EXPECT_EQ(mbsubstrchars(s.get(), row.first, row.last), row.count);
        EXPECT_STREQ(s.get(), row.kept);
    }
}

struct PadRow {
    int codeset;
    const char *src;
    // Counts the source and the fill together; a width the source already reaches, or a negative
    // one, yields a plain copy.
    int width;
    const char *fill;
    const char *left;
    const char *right;
};

// The fill repeats character by character from its start on either side and may stop partway: "ab"
// to width 5 needs three characters, so a two-character fill gives first, second, first.
const PadRow kPadRows[] = {
    {kSjis, "ab", 5, "\x82\xA0\x78", "\x82\xA0\x78\x82\xA0\x61\x62", "ab\x82\xA0\x78\x82\xA0"},
    {kSjis, "ab", 4, "-", "--ab", "ab--"},
    {kSjis, "ab", 2, "-", "ab", "ab"},
    {kSjis, "ab", -1, "-", "ab", "ab"},
    {kSjis, "ab", 5, "", "ab", "ab"},
    {kSjis, "ab", 5, "\x80", "ab", "ab"},              // no valid fill character
    {kSjis, "ab\x80z", 4, "-", "--ab", "ab--"},        // only the valid part is padded
    {kSjis, "ab\x80z", 2, "-", "ab\x80z", "ab\x80z"},  // a plain copy keeps everything
    {kUtf8, "e\xCC\x81", 3, "\xE3\x80\x80", "\xE3\x80\x80\xE3\x80\x80\x65\xCC\x81",
     "e\xCC\x81\xE3\x80\x80\xE3\x80\x80"},
    {kCp1251, "\xC0", 3, "\xE1\xE2", "\xE1\xE2\xC0", "\xC0\xE1\xE2"},
};

TEST(Padding, FillToAWidthInCharacters) {
    for (const PadRow &row : kPadRows) {
        NativeCodeset native(row.codeset);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kPadRows));
        ExactString src(row.src), fill(row.fill);
        char *out = nullptr;
        // Asserted rather than expected, since out is only worth comparing after success.
        ASSERT_TRUE(mbpadleft(&out, src.get(), row.width, fill.get()));
        EXPECT_STREQ(out, row.left);
        // The caller owns the result and must release it before out is reused for the right-hand
        // case.
        std::free(out);
        out = nullptr;
        ASSERT_TRUE(mbpadright(&out, src.get(), row.width, fill.get()));
        EXPECT_STREQ(out, row.right);
        std::free(out);
    }
}

}  // namespace
