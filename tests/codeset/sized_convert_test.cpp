// mbkit_convert: sized output, NULs, pieces, and the reasons it stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mbkit/convert.h"

namespace {

// The status is kept twice, as the call's return value and inside the result, so a test can
// compare the two.
struct Outcome {
    int status;
    mbkit_convert_result result;
    std::string out;
};

// Here room counts the terminator. The two checks together hold the text to room - 1 bytes: with
// written equal to room, the same byte would have to be both NUL and '#'.
Outcome convert(const std::string &src, int from, int to, std::size_t room) {
    std::vector<char> out(room + 1, '#');  // the byte behind the room is a sentinel
    Outcome r{};
    r.status = mbkit_convert(src.data(), src.size(), from, out.data(), room, to, &r.result);
    // The explicit length keeps NULs that are part of the converted text.
    r.out.assign(out.data(), r.result.written);
    EXPECT_EQ(out[r.result.written], '\0') << "terminated";
    EXPECT_EQ(out[room], '#') << "nothing written beyond the room";
    return r;
}

// Converts all of src in as many calls as a buffer of room bytes needs.
std::string in_pieces(const std::string &src, int from, int to, std::size_t room) {
    std::string all;
    std::size_t pos = 0;
    // A failed EXPECT does not end the loop, so the cap on calls stops a conversion that keeps
    // reading nothing.
    for (int calls = 0; pos < src.size() && calls < 1000; ++calls) {
        Outcome r = convert(src.substr(pos), from, to, room);
        EXPECT_TRUE(r.status == MBKIT_CONVERT_OK || r.status == MBKIT_CONVERT_OUTPUT_FULL);
        EXPECT_TRUE(r.result.read > 0 || r.status == MBKIT_CONVERT_OK) << "progress";
        all += r.out;
        pos += r.result.read;
        if (r.status == MBKIT_CONVERT_OK) break;
    }
    return all;
}

TEST(SizedConvert, ConvertsWithNulsAndReportsWhatWasReadAndWritten) {
    // The length is given because the constructor from a plain literal would stop at the NUL. The
    // input is 2 + 1 + 2 bytes and becomes 3 + 1 + 3 in UTF-8.
    const std::string sjis("\x82\xA0\0\x82\xA2", 5);
    Outcome r = convert(sjis, 5, 65, 32);
    EXPECT_EQ(r.status, MBKIT_CONVERT_OK);
    EXPECT_EQ(r.out, std::string("\xE3\x81\x82\0\xE3\x81\x84", 7));
    EXPECT_EQ(r.result.read, 5u);
    EXPECT_EQ(r.result.written, 7u);
    EXPECT_EQ(r.result.status, MBKIT_CONVERT_OK);
}

TEST(SizedConvert, StopsInFrontOfWhatDoesNotFit) {
    const std::string sjis = "\x82\xA0\x82\xA2\x82\xA4";  // あいう
    // Two characters take 6 bytes and the NUL makes 7; a third would need 10.
    Outcome r = convert(sjis, 5, 65, 8);                  // two characters and a terminator
    EXPECT_EQ(r.status, MBKIT_CONVERT_OUTPUT_FULL);
    EXPECT_EQ(r.result.read, 4u);
    EXPECT_EQ(r.out, "\xE3\x81\x82\xE3\x81\x84");
    // Short Shift_JIS text into ISO-2022-JP grows beyond 3 n + 1: a room of
    // its own size holds it whole.
    Outcome jis = convert("\x82\xA0", 5, 3, 16);
    EXPECT_EQ(jis.status, MBKIT_CONVERT_OK);
    // Escape sequence, character and closing escape are 3 + 2 + 3 bytes, 9 with the NUL. For n =
    // 2, 3 n + 1 is only 7, so the next call must report a full output.
    EXPECT_EQ(jis.out, "\x1B$B$\"\x1B(J");
    EXPECT_EQ(convert("\x82\xA0", 5, 3, 7).status, MBKIT_CONVERT_OUTPUT_FULL);
}

TEST(SizedConvert, InvalidAndIncompleteInputStopAtTheirOffset) {
    // The literal is split because "cd" would otherwise be read as further digits of the hex
    // escape.
    Outcome invalid = convert(
        "ab\x80"
        "cd",
        5, 65, 32);
    EXPECT_EQ(invalid.status, MBKIT_CONVERT_INVALID);
    EXPECT_EQ(invalid.result.read, 2u);
    EXPECT_EQ(invalid.out, "ab");
    // E3 81 begins a three-byte character that the input never finishes. The read count stops in
    // front of it, so a caller can offer those bytes again with the rest.
    Outcome cut = convert("ab\xE3\x81", 65, 5, 32);
    EXPECT_EQ(cut.status, MBKIT_CONVERT_INCOMPLETE);
    EXPECT_EQ(cut.result.read, 2u);
    EXPECT_EQ(cut.out, "ab");
}

TEST(SizedConvert, PiecesJoinToTheWholeConversion) {
    std::string sjis;
    for (int i = 0; i < 50; ++i)
        sjis += "\x93\xFA\x96\x7B abc\n";
    std::string whole = convert(sjis, 5, 65, 4096).out;
    // A line is 11 bytes in UTF-8 and this room holds 9 plus the NUL, so no line fits in one call.
    EXPECT_EQ(in_pieces(sjis, 5, 65, 10), whole);
    std::string jis = convert(sjis, 5, 3, 8192).out;
    // Each piece is a new call that is handed no shift state, so a cut inside a two-byte run would
    // make the rest read as ASCII.
    std::string back = in_pieces(jis, 3, 65, 12);
    EXPECT_EQ(back, whole) << "ISO-2022-JP input is cut only in ASCII";
}

TEST(SizedConvert, BadArgumentsAndUnsupportedPairs) {
    char out[8] = "x";
    EXPECT_EQ(mbkit_convert("a", 1, 5, nullptr, 8, 65, nullptr), MBKIT_CONVERT_BAD_ARGUMENT);
    EXPECT_EQ(mbkit_convert("a", 1, 5, out, 0, 65, nullptr), MBKIT_CONVERT_BAD_ARGUMENT);
    EXPECT_EQ(mbkit_convert(nullptr, 1, 5, out, 8, 65, nullptr), MBKIT_CONVERT_BAD_ARGUMENT);
    // A null source is accepted only with length 0, and the output still becomes an empty string.
    EXPECT_EQ(mbkit_convert(nullptr, 0, 5, out, 8, 65, nullptr), MBKIT_CONVERT_OK);
    EXPECT_EQ(out[0], '\0');
    mbkit_convert_result r{};
    EXPECT_EQ(mbkit_convert("a", 1, 65, out, 8, 64, &r), MBKIT_CONVERT_UNSUPPORTED);
    EXPECT_EQ(mbkit_convert("a", 1, 99, out, 8, 65, &r), MBKIT_CONVERT_UNSUPPORTED);
    EXPECT_EQ(r.read, 0u);
}

}  // namespace
