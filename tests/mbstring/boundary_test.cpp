// Character lengths, whole-character prefixes, character ends, validity and
// the native codeset queries; which entry points choose the native codeset.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mbkit/codeset.h"
#include "mbkit/mbstring.h"
#include "mbstring/native_codeset.h"

namespace {

using mbkit::test::ExactString;
using mbkit::test::NativeCodeset;
using mbkit::test::UninitialisedNative;

// Valid identifiers run from 0 to 65, so kUtf8 is the highest and 66 is the first one out of
// range.
constexpr int kWestern = 0, kEucJp = 4, kSjis = 5, kBig5 = 9, kEucTw = 10, kCp1251 = 24,
              kIso2022Jp = 3, kUtf8 = 65;

// One string with the answers of three functions. first is 0 only for the empty string: an invalid
// or incomplete first byte still gives 1, so a caller stepping by it moves on, while whole and
// count stop in front of such a byte.
struct LengthRow {
    int codeset;
    const char *s;
    int first;  // mbfirstcharlen
    int n;
    int whole;  // mbwholelen(s, n)
    int count;  // mbcharcount
};

// In Shift_JIS, 82 A0 is one character, so a bound of 1 cuts it and the whole prefix is 0, while a
// bound of 3 also takes the 41. In EUC-JP, 8F B0 A1 has three bytes and A4 A2 two, so a bound of 4
// keeps 3. In UTF-8, e with CC 81 is one character of 3 bytes, but a bound of 2 splits the mark
// and leaves the e alone. A bound of zero or less gives 0.
const LengthRow kLengthRows[] = {
    {kSjis, "", 0, 5, 0, 0},
    {kSjis, "\x82\xA0\x41", 2, 1, 0, 2},
    {kSjis, "\x82\xA0\x41", 2, 3, 3, 2},
    {kSjis, "\xB1\x82\xA0", 1, 2, 1, 2},
    {kSjis, "\x80\x41", 1, 9, 0, 0},  // invalid first byte: advance by 1
    {kSjis, "\x82", 1, 9, 0, 0},      // incomplete at the terminator
    {kSjis, "ab", 1, 0, 0, 2},
    {kSjis, "ab", 1, -4, 0, 2},
    {kEucJp, "\x8F\xB0\xA1\xA4\xA2", 3, 4, 3, 2},
    {kEucJp, "\x8E\xB1\x41", 2, 9, 3, 2},
    {kBig5, "\xA4\x5C\xA4", 2, 9, 2, 1},
    {kEucTw, "\x8E\xA2\xA1\xA1\x41", 4, 3, 0, 2},
    {kUtf8, "e\xCC\x81x", 3, 2, 1, 2},  // a byte bound stops between base and mark
    {kUtf8, "e\xCC\x81x", 3, 3, 3, 2},
    {kUtf8, ".\xCC\x81", 1, 9, 3, 2},          // a mark after punctuation stands alone
    {kUtf8, "\xCC\x81\xCC\x81x", 4, 9, 5, 2},  // a leading run of marks is one character
    {kUtf8, "a\xE3\x81\x82", 1, 3, 1, 2},
    {kUtf8, "ab\xE3\x81", 1, 9, 2, 2},    // truncated sequence
    {kUtf8, "\xC0\x80", 1, 9, 0, 0},      // overlong
    {kUtf8, "\xED\xA0\x80", 1, 9, 0, 0},  // surrogate
    {kCp1251, "\xC0\xE1", 1, 1, 1, 2},
    {kWestern, "\x81\x82\x83", 1, 2, 2, 3},
};

TEST(Lengths, FirstCharacterWholePrefixAndCount) {
    for (const LengthRow &row : kLengthRows) {
        NativeCodeset native(row.codeset);
        ExactString s(row.s);
        // row is a reference into the array, so the pointer difference is its index; with a copy
        // the subtraction would be meaningless.
        SCOPED_TRACE(testing::Message() << "row " << (&row - kLengthRows));
        EXPECT_EQ(mbfirstcharlen(s.get()), row.first);
        EXPECT_EQ(mbwholelen(s.get(), row.n), row.whole);
        EXPECT_EQ(mbcharcount(s.get()), row.count);
        // The _cs forms answer the same without the native codeset.
        NativeCodeset other(row.codeset == kSjis ? kUtf8 : kSjis);
        // The native codeset now differs from the row's, so a _cs function that looked at it
        // instead of its argument would give a wrong length.
        EXPECT_EQ(mbfirstcharlen_cs(s.get(), row.codeset), row.first);
        EXPECT_EQ(mbwholelen_cs(s.get(), row.n, row.codeset), row.whole);
    }
}

TEST(Lengths, CodesetOutOfRangeIsWestern) {
    // In Shift_JIS these bytes are one character of length 2. Read as Western they are two
    // characters of one byte, hence a first length of 1 and a whole length of 2, and a lone 82 is
    // valid as well.
    EXPECT_EQ(mbfirstcharlen_cs("\x82\xA0", 66), 1);
    EXPECT_EQ(mbwholelen_cs("\x82\xA0", 9, -1), 2);
    EXPECT_TRUE(mbisvalid_cs("\x82", nullptr, 99));
}

TEST(Lengths, Utf8WholeLengthWhateverTheNativeCodeset) {
    NativeCodeset native(kSjis);
    // Stops at the stray 80: one byte for the a and three for the next character make 4. With a
    // bound of 3 in the next call that character no longer fits, leaving 1.
    EXPECT_EQ(mbutf8wholelen("a\xE3\x81\x82\x80", 100), 4);
    EXPECT_EQ(mbutf8wholelen("a\xE3\x81\x82", 3), 1);
    // The bound is unsigned, so the largest value means no practical limit and must not turn into
    // -1.
    EXPECT_EQ(mbutf8wholelen("e\xCC\x81", 0xFFFFFFFFu), 3);
    EXPECT_EQ(mbutf8wholelen("abc", 0), 0);
}

TEST(Lengths, StrnlenReadsAtMostN) {
    // Has no terminator on purpose: a function that looked past n would read outside the array.
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(mbstrnlen(unterminated, 3), 3u);
    EXPECT_EQ(mbstrnlen("ab", 9), 2u);
    EXPECT_EQ(mbstrnlen(nullptr, 0), 0u);
}

// end is an offset from the start of the string, not a length. A character's end is at least 1, so
// 0 is free to mean that no character starts at off.
struct CharEndRow {
    int codeset;
    const char *s;
    int off;
    int end;  // mbcharend, 0 for none
};

// The offset has to be a boundary found by walking from the start. In 82 A0 41, offset 0 ends at 2
// and offset 2 at 3, but offset 1 is a trail byte and gives 0. A UTF-8 mark counts as a start too:
// for e CC 81 x both offsets 0 and 1 end at 3, while offset 2 lies inside the mark and gives 0.
const CharEndRow kCharEndRows[] =
    {
        {kSjis, "\x82\xA0\x41", 0, 2}, {kSjis, "\x82\xA0\x41", 1, 0},  // inside a character
        {kSjis, "\x82\xA0\x41", 2, 3}, {kSjis, "\x82\xA0\x41", 3, 0},  // at the terminator
        {kSjis, "\x82\xA0\x41", 7, 0},                                 // beyond it
        {kSjis, "\x80\x41", 1, 0},                                     // behind an invalid byte
        {kSjis, "\x41\x82", 1, 0},                                     // incomplete character
        {kSjis, "ab", -1, 0},          {kEucJp, "\x8F\xB0\xA1\x41", 0, 3},
        {kUtf8, "e\xCC\x81x", 0, 3},   {kUtf8, "e\xCC\x81x", 1, 3},  // between a base and its mark
        {kUtf8, "e\xCC\x81x", 2, 0},   {kUtf8, "e\xCC\x81x", 3, 4},
        {kCp1251, "\xC0\xE1", 1, 2},   {kCp1251, "\xC0\xE1", 2, 0},
        {kIso2022Jp, "\x1B$B", 0, 0},  // no character length without bytes to examine
};

TEST(CharEnd, OnlyAtCharacterBoundaries) {
    for (const CharEndRow &row : kCharEndRows) {
        NativeCodeset native(row.codeset);
        ExactString s(row.s);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kCharEndRows));
        EXPECT_EQ(mbcharend(s.get(), row.off), row.end);
        const char *ptr = mbcharendptr(s.get(), row.off);
        // The pointer form reports the same end, with null in place of 0.
        EXPECT_EQ(ptr, row.end == 0 ? nullptr : s.get() + row.end);
    }
}

// For multibyte codesets bad_offset is where checking stopped: the first invalid character, or the
// string's length when all of it is valid.
struct ValidRow {
    int codeset;
    const char *s;
    bool valid;
    int bad_offset;  // -7: left untouched
};

// Both a 82 A0 and a 82 A0 80 z stop at 3, the first at its end and the second at the invalid 80,
// so the offset alone does not tell them apart and the return value is needed. Single-byte
// codesets answer true without writing the offset.
const ValidRow kValidRows[] = {
    {kSjis, "a\x82\xA0", true, 3}, {kSjis, "a\x82\xA0\x80z", false, 3},
    {kSjis, "a\x82", false, 1},    {kEucJp, "\xA4\xA2\x8E\xE0", false, 2},
    {kUtf8, "e\xCC\x81", true, 3}, {kUtf8, "ab\xC0\x80", false, 2},
    {kUtf8, "", true, 0},          {kWestern, "\x81\x82", true, -7},  // single-byte: always valid
    {kCp1251, "\xFF", true, -7},
};

TEST(Validity, StopsAtTheFirstInvalidCharacter) {
    NativeCodeset native(kWestern);  // the _cs form ignores the native codeset
    for (const ValidRow &row : kValidRows) {
        ExactString s(row.s);
        SCOPED_TRACE(testing::Message() << "row " << (&row - kValidRows));
        // A value no offset can take, set anew for each row so that an untouched output can be
        // recognised.
        int bad = -7;
        EXPECT_EQ(mbisvalid_cs(s.get(), &bad, row.codeset), row.valid);
        EXPECT_EQ(bad, row.bad_offset);
        // The offset pointer is optional, and leaving it out must not change the answer.
        EXPECT_EQ(mbisvalid_cs(s.get(), nullptr, row.codeset), row.valid);
    }
    // A null string counts as invalid rather than as empty.
    EXPECT_FALSE(mbisvalid_cs(nullptr, nullptr, kSjis));
}

// The two answers are independent. ISO-2022-JP is Japanese but not multibyte in this sense, while
// Big5 and UTF-8 are multibyte but not Japanese.
TEST(NativeQueries, MultibyteAndJapanese) {
    struct {
        int codeset;
        bool multibyte;
        int japanese;
    } rows[] = {{kSjis, true, 1}, {kEucJp, true, 1}, {kIso2022Jp, false, 1},
                {kBig5, true, 0}, {kUtf8, true, 0},  {kWestern, false, 0}};
    for (const auto &row : rows) {
        NativeCodeset native(row.codeset);
        EXPECT_EQ(mbisnativemultibyte(), row.multibyte) << row.codeset;
        EXPECT_EQ(mbisnativejapanese(), row.japanese) << row.codeset;
    }
}

// The native-codeset functions choose the native codeset on first use (here
// Shift_JIS from a Japanese user language); the _cs functions, mbstrnlen,
// mbutf8wholelen and the size-0 copies do not.
TEST(Guard, NativeFunctionsChooseTheCodesetOnFirstUse) {
    {
        UninitialisedNative fresh;
        // Has to be the first native call in this scope. A length of 2 shows that Shift_JIS was
        // chosen before the bytes were examined, since Western would give 1.
        EXPECT_EQ(mbfirstcharlen("\x82\xA0"), 2);
        EXPECT_TRUE(fresh.initialised());
        EXPECT_EQ(mbgetcodeset(), kSjis);
    }
    // Shared by the copying lambdas through reference capture. They pass a size of at most 2,
    // within its 4 bytes.
    char buf[4] = "xyz";
    const std::function<void()> choosing[] = {
        [] { (void)mbwholelen("a", 1); },         [] { (void)mbcharend("a", 0); },
        [] { (void)mbcharcount("a"); },           [&] { (void)mbstrncpy(buf, "a", 2); },
        [&] { (void)mbstrncpylen(buf, "a", 2); }, [] { (void)mbcutlen("a", 1); },
        [&] { (void)mbstrlcpy(buf, "a", 2); },    [&] { (void)mbstrlcpyn(buf, 2, "a", 1); },
        [] { (void)mbisnativemultibyte(); },      [] { (void)mbisnativejapanese(); },
        [] { (void)mbstrchr("a", 'a'); },         [] { (void)mbstrrchr("a", 'a'); },
        [] { (void)mbstrstr("a", "a"); },         [] { (void)mbstrpbrk("a", "a"); },
        [] { (void)mbstrspn("a", "a"); },         [] { (void)mbstrcspn("a", "a"); },
        [] { (void)mbstrstrindex("a", "a"); },
    };
    for (const auto &call : choosing) {
        // Made anew for every call: otherwise the first function would choose the codeset and the
        // rest would pass without doing so themselves.
        UninitialisedNative fresh;
        call();
        EXPECT_TRUE(fresh.initialised()) << (&call - choosing);
    }
    const std::function<void()> not_choosing[] = {
        [] { (void)mbstrnlen("a", 1); },
        [] { (void)mbutf8wholelen("a", 1); },
        [] { (void)mbfirstcharlen_cs("a", kSjis); },
        [] { (void)mbwholelen_cs("a", 1, kSjis); },
        [] { (void)mbisvalid_cs("a", nullptr, kSjis); },
        [&] { (void)mbstrlcpy(buf, "a", 0); },
        [&] { (void)mbstrlcpyn(buf, 0, "a", 1); },
    };
    for (const auto &call : not_choosing) {
        // A separate object for each call, so the printed index names the very function that chose
        // a codeset.
        UninitialisedNative fresh;
        call();
        EXPECT_FALSE(fresh.initialised()) << (&call - not_choosing);
    }
}

// Bytes that can be a trail byte are never safe; mbissinglebyte still answers
// 1 for every ASCII byte, through the single-byte-character bit.
TEST(ByteClasses, TrailBytesAreNeverSafe) {
    for (int id = 0; id < 66; ++id) {
        const auto &d = mbkit::codeset::descriptor_or_western(id);
        // Codesets whose characters are all single bytes have no trail bytes to check.
        if (d.max_char_length < 2) continue;
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            // Starts at 1 because 0 is the terminator and cannot be a trail byte.
            for (int trail = 0x01; trail <= 0xFF; ++trail) {
                const char c[] = {static_cast<char>(lead), static_cast<char>(trail), 0};
                // Lets the library decide which pairs form a character. Only two-byte characters
                // count here; leads of longer ones do not give 2 for a pair.
                if (mbcharlen_cs(c, 2, id) == 2) {
                    // In Big5, A4 5C is one character, so 5C must not carry the safe bit there
                    // even though it is also an ASCII character.
                    EXPECT_FALSE(d.byte_class[trail] & mbkit::codeset::kByteSafe)
                        << "codeset " << id << " trail " << trail;
                }
            }
        }
    }
    for (int id : {kEucJp, kSjis, 7, 8, kBig5, kEucTw, 11, 13, kUtf8}) {
        NativeCodeset native(id);
        // Goes through every ASCII byte, including those such as 5C in Big5 that the loop above
        // requires to be unsafe. The answer is still 1, so it cannot rest on the safe bit alone.
        for (int b = 0; b < 0x80; ++b)
            EXPECT_EQ(mbissinglebyte(b), 1) << id << " " << b;
    }
    // EUC codesets keep ASCII safe: their trails are A1-FE.
    for (int id : {kEucJp, 7, 13}) {
        const auto &d = mbkit::codeset::descriptor_or_western(id);
        for (int b = 0; b < 0x80; ++b)
            EXPECT_TRUE(d.byte_class[b] & mbkit::codeset::kByteSafe);
    }
}

}  // namespace
