// Tokenisers over runs of delimiters, with delimiters of more than one byte
// and trail bytes that look like delimiters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mbkit/mbstring.h"
#include "mbstring/native_codeset.h"

namespace {

using mbkit::test::ExactString;
using mbkit::test::NativeCodeset;
using Tokens = std::vector<std::string>;

// Codeset ids, in the numbering that mbsetcodeset takes; each row or test selects one through
// NativeCodeset before it calls a tokeniser.
constexpr int kWestern = 0, kSjis = 5, kBig5 = 9, kEucJp = 4, kUtf8 = 65;

// One input with the tokens expected from it. The tests copy s and delims into ExactString first,
// because mbstrtok and mbstrtok_r write into the string they split.
struct TokenRow {
    int codeset;
    const char *s;
    const char *delims;
    Tokens tokens;
};

// Runs of delimiters give no empty tokens, so ",,a,,b," yields just a and b, and an empty
// delimiter list yields the whole string. In the first kSjis row the bytes 5C, 83 5C, 5C 5C, 78,
// 5C split into 83 5C and x.
const TokenRow kTokenRows[] = {
    {kWestern, ",,a,,b,", ",", {"a", "b"}},
    {kWestern, " ab  cd", " ", {"ab", "cd"}},
    {kWestern, ",,,", ",", {}},
    {kWestern, "", ",", {}},
    {kWestern, "abc", "", {"abc"}},
    {kWestern, "a;b,c", ",;", {"a", "b", "c"}},
    // 83 5C: its trail is a backslash, which is not a delimiter inside it.
    {kSjis, "\\\x83\x5C\\\\x\\", "\\", {"\x83\x5C", "x"}},
    // The ideographic space 81 40 as a delimiter; 83 40 holds 40 as its trail.
    {kSjis, "\x81\x40\x81\x40\x83\x40\x81\x40\x61\x81\x40", "\x81\x40", {"\x83\x40", "a"}},
    {kSjis, "a \x81\x40\x82\xA0 \x81\x40", " \x81\x40", {"a", "\x82\xA0"}},
    {kBig5, "\xA4\x40@@\xA4\x5C@", "@", {"\xA4\x40", "\xA4\x5C"}},
    {kEucJp, "\xA1\xA1\xA4\xA2\xA1\xA1\xA1\xA1x", "\xA1\xA1", {"\xA4\xA2", "x"}},
    // U+3000 ideographic space between words with marks.
    {kUtf8,
     "\xE3\x80\x80\x65\xCC\x81\xE3\x80\x80\xE3\x80\x80\x62",
     "\xE3\x80\x80",
     {"e\xCC\x81", "b"}},
    {kUtf8, "a,,b", ",", {"a", "b"}},
};

// Passes s once and null afterwards, so the position travels in *state alone. Each token is copied
// out before the next call.
Tokens with_strtok_r(char *s, const char *delims, char **state) {
    Tokens out;
    for (char *t = mbstrtok_r(s, delims, state); t != nullptr;
         t = mbstrtok_r(nullptr, delims, state))
        out.emplace_back(t);
    return out;
}

TEST(Tokenise, StrtokRSkipsRunsOfDelimiters) {
    for (const TokenRow &row : kTokenRows) {
        NativeCodeset native(row.codeset);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kTokenRows));
        ExactString s(row.s), delims(row.delims);
        // Starts as a junk non-null pointer, to show that a call given a string ignores the old
        // state.
        char *state = reinterpret_cast<char *>(1);
        EXPECT_EQ(with_strtok_r(s.get(), delims.get(), &state), row.tokens);
        EXPECT_EQ(state, nullptr);
    }
}

TEST(Tokenise, StrtokKeepsOneProcessWidePosition) {
    for (const TokenRow &row : kTokenRows) {
        NativeCodeset native(row.codeset);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kTokenRows));
        ExactString s(row.s), delims(row.delims);
        Tokens out;
        // mbstrtok takes no state argument, so running each row to its end also clears the
        // position it keeps between calls.
        for (char *t = mbstrtok(s.get(), delims.get()); t != nullptr;
             t = mbstrtok(nullptr, delims.get()))
            out.emplace_back(t);
        EXPECT_EQ(out, row.tokens);
        // The position is null after the last token.
        EXPECT_EQ(mbstrtok(nullptr, delims.get()), nullptr);
    }
}

TEST(Tokenise, NextTokenLeavesTheStringUnchanged) {
    for (const TokenRow &row : kTokenRows) {
        NativeCodeset native(row.codeset);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kTokenRows));
        ExactString s(row.s), delims(row.delims);
        Tokens out;
        char *cursor = s.get();
        // No NUL is written after a token, so its end is known only from the cursor: the token is
        // the range from t to cursor.
        while (char *t = mbnexttoken(&cursor, delims.get()))
            out.emplace_back(t, cursor);
        EXPECT_EQ(out, row.tokens);
        // Trailing delimiters are consumed too: for ",,a,,b," the cursor ends on the terminator,
        // not on the last comma.
        EXPECT_EQ(*cursor, '\0');
        EXPECT_STREQ(s.get(), row.s);
    }
}

TEST(Tokenise, StrtokRWritesOneNulAndResumesPastTheDelimiter) {
    NativeCodeset native(kSjis);
    char s[] = "ab\x81\x40\x63";
    char *state = nullptr;
    EXPECT_EQ(mbstrtok_r(s, "\x81\x40", &state), s);
    // Only the lead byte 81 at s + 2 becomes NUL; the trail 40 at s + 3 stays. The explicit length
    // 5 keeps the comparison going past that NUL.
    EXPECT_EQ(std::string(s, 5), std::string("ab\0\x40\x63", 5));
    // Both bytes of the delimiter are skipped, so the next call starts at c and not at the stray
    // 40.
    EXPECT_EQ(state, s + 4);
    EXPECT_STREQ(mbstrtok_r(nullptr, "\x81\x40", &state), "c");
    EXPECT_EQ(state, s + 5);  // at the terminator
    EXPECT_EQ(mbstrtok_r(nullptr, "\x81\x40", &state), nullptr);
    EXPECT_EQ(state, nullptr);
    // A null string with a null state is a valid call and keeps returning null.
    EXPECT_EQ(mbstrtok_r(nullptr, "\x81\x40", &state), nullptr);
}

TEST(Tokenise, NextTokenCursorStopsBehindEachToken) {
    NativeCodeset native(kUtf8);
    char s[] = " ab  cd";
    char *cursor = s;
    EXPECT_EQ(mbnexttoken(&cursor, " "), s + 1);
    // The cursor rests on the delimiter at s + 3, not past it; the next call skips both spaces to
    // reach s + 5.
    EXPECT_EQ(cursor, s + 3);
    EXPECT_EQ(mbnexttoken(&cursor, " "), s + 5);
    EXPECT_EQ(cursor, s + 7);
    EXPECT_EQ(mbnexttoken(&cursor, " "), nullptr);
    EXPECT_EQ(cursor, s + 7);
}

}  // namespace
