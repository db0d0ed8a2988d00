// File and stream conversion: blocks that never split a character, lines
// read and written with conversion, quoted-printable lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codeset/engine.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"
#include "support/guards.h"
#include "support/scratch_dir.h"

namespace {

using mbkit::test::NativeCodeset;

// The program's scratch folder, removed when the program ends.
const mbkit::test::ScratchDir &scratch() {
    // The folder is made at the first call and shared by the tests of this program. Names such as
    // "src" are used again, so the tests remove the files they make.
    static const mbkit::test::ScratchDir dir;
    return dir;
}

std::string temp_path(const std::string &name) {
    return scratch().file(name);
}

void write_file(const std::string &path, const std::string &bytes) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a caller can open it at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The conversion of a whole text at once, with room for any growth.
std::string convert_whole(const std::string &text, int from, int to) {
    std::vector<char> out(5 * text.size() + 16);
    // The text goes in without a length, so it ends at its first NUL. The returned count, not a
    // terminator, sets the length of the result.
    size_t n = mbkit::codeset::convert(text.c_str(), from, out.data(), out.size(), to);
    return std::string(out.data(), n);
}

// Converts through two real files into the native codeset, which the caller sets beforehand with
// NativeCodeset. The text in existing is used only when append is true. Both files are removed, so
// the next call does not start with a leftover destination.
std::string convert_file(const std::string &bytes, int from, bool append = false,
                         const std::string &existing = "") {
    std::string src = temp_path("src"), dst = temp_path("dst");
    write_file(src, bytes);
    if (append) write_file(dst, existing);
    EXPECT_TRUE(mbconvertfile2native_ex(src.c_str(), dst.c_str(), append, from));
    std::string out = read_file(dst);
    std::remove(src.c_str());
    std::remove(dst.c_str());
    return out;
}

// One line is 21 bytes: six two-byte characters, five ASCII bytes, three half-width katakana and
// the line end. The cut at exactly the given size may halve a character: 17000 bytes are 809 lines
// and 11 bytes, so that text ends in the lone lead byte 8F.
std::string japanese_sjis(size_t bytes) {
    std::string s;
    const char *line = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD abc \xB1\xB2\xB3\n";
    while (s.size() < bytes)
        s += line;
    return s.substr(0, bytes);
}

TEST(BlockReader, GivesBackACharacterCutByTheBlockEnd) {
    NativeCodeset cs(5);
    std::string text = std::string(8192, 'a');
    text[8191] = '\x82';  // a lead byte at the last position of the block
    text += '\xA0';
    std::string path = temp_path("block");
    write_file(path, text);
    FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<char> buf(8193);
    // The lead byte is not returned but left for the next read. The file position must therefore
    // stand at 8191, not 8192, or the next block would start with the trail byte A0.
    EXPECT_EQ(mbfread(buf.data(), 8192, f), 8191);
    EXPECT_EQ(std::ftell(f), 8191);
    EXPECT_EQ(mbfread(buf.data(), 8192, f), 2);
    // The first read left an 'a' at buf[2], so this comparison holds only if the second read puts
    // a NUL after its two bytes.
    EXPECT_STREQ(buf.data(), "\x82\xA0");
    std::fclose(f);
    std::remove(path.c_str());
}

TEST(BlockReader, FullUtf8BlocksAndInvalidBytes) {
    NativeCodeset cs(65);
    std::string exact;
    // 2730 characters of three bytes fill 8190 bytes and two x make up the rest, so the block ends
    // on a character boundary and nothing has to be given back.
    while (exact.size() + 3 <= 8192)
        exact += "\xE6\x97\xA5";
    exact += std::string(8192 - exact.size(), 'x');
    // 100 + 2 + 8090 bytes are again exactly 8192. Each invalid byte becomes one question mark, so
    // the length does not change.
    std::string bad = std::string(100, 'a') + "\xC0\x80" + std::string(8090, 'b');
    std::string bad_expected = bad;
    bad_expected.replace(100, 2, "??");  // C0 80 in a full block
    const std::pair<std::string, std::string> rows[] = {{exact, exact}, {bad, bad_expected}};
    for (const auto &[text, expected] : rows) {
        std::string path = temp_path("utf8");
        write_file(path, text);
        FILE *f = std::fopen(path.c_str(), "rb");
        std::vector<char> buf(8193);
        EXPECT_EQ(mbfread(buf.data(), 8192, f), 8192);
        EXPECT_TRUE(std::string(buf.data(), 8192) == expected);
        std::fclose(f);
        std::remove(path.c_str());
    }
}

TEST(FileConversion, EqualsTheConversionOfTheWholeText) {
    struct Case {
        int native, from;
        std::string text;
    };
    std::string sjis = japanese_sjis(8193);
    sjis[8191] = 'z';
    sjis[8192 - 1] = '\x93';  // a lead byte at 8191, its trail at 8192
    sjis += '\xFA';
    std::string euc = convert_whole(japanese_sjis(20000), 5, 4);
    std::string jis = convert_whole(japanese_sjis(30000), 5, 3);  // stateful source, several blocks
    std::string utf8 = convert_whole(japanese_sjis(20000), 5, 65);
    const Case cases[] = {{65, 5, sjis}, {65, 4, euc}, {5, 65, utf8},
                          {5, 3, jis},   {65, 3, jis}, {4, 5, japanese_sjis(17000)}};
    for (const Case &c : cases) {
        NativeCodeset cs(c.native);
        std::string got = convert_file(c.text, c.from);
        std::string want = convert_whole(c.text, c.from, c.native);
        // This form of mismatch stops at the end of the shorter text, so the offset is valid even
        // when the sizes differ.
        size_t diff =
            std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin();
        EXPECT_TRUE(got == want) << c.from << " -> " << c.native << ": sizes " << got.size() << "/"
                                 << want.size() << ", first difference at " << diff;
    }
}

// A block that starts with a shift or a designation: the state put in front
// of it must not leave an empty segment (SO directly followed by SI, or two
// designations in a row), which a converter reads as an error.
TEST(FileConversion, Iso2022BlocksStartingWithShiftsOrDesignations) {
    NativeCodeset cs(65);
    // The x, the four-byte designation and SO are 6 bytes; 4093 pairs bring the text to exactly
    // 8192, which puts SI at the start of the next block.
    std::string kr = "x\x1B$)C\x0E";  // the second block starts with SI
    while (kr.size() < 8192)
        kr += "\x30\x21";
    kr +=
        "\x0F"
        "a\n";
    // Designation, one pair and the return to ASCII are 8 bytes, and 8184 letters fill the block
    // to 8192, so the next one opens with ESC $ B.
    std::string jis = "\x1B$B\x24\x22\x1B(B" + std::string(8184, 'a') + "\x1B$B\x24\x22\x1B(Bz\n";
    const std::pair<int, std::string> cases[] = {{42, kr}, {3, jis}};
    for (const auto &[from, text] : cases) {
        std::string got = convert_file(text, from);
        // EF BF BD is U+FFFD in UTF-8. The comparison below would still pass if both conversions
        // substituted alike, so this is checked separately.
        EXPECT_EQ(got.find("\xEF\xBF\xBD"), std::string::npos) << from << ": no substitution";
        EXPECT_TRUE(got == convert_whole(text, from, 65)) << from;
    }
}

TEST(FileConversion, AppendRefusalAndMissingFiles) {
    NativeCodeset cs(65);
    EXPECT_EQ(convert_file("\x82\xA0", 5, true, "head\n"), "head\n\xE3\x81\x82");
    std::string dst = temp_path("never");
    EXPECT_FALSE(mbconvertfile2native_ex(temp_path("missing").c_str(), dst.c_str(), 0, 5));
    EXPECT_NE(access(dst.c_str(), F_OK), 0) << "no destination without a source";
    // The native codeset is now 0 and the source is given as 0 too, so there is nothing to
    // convert: the call is refused and dst must still not exist.
    mbsetcodeset(0);
    std::string src = temp_path("western");
    write_file(src, "abc");
    EXPECT_FALSE(
        mbconvertfile2native_ex(src.c_str(), dst.c_str(), 0, 0));  // same single-byte codeset
    EXPECT_NE(access(dst.c_str(), F_OK), 0);
    mbsetcodeset(65);
    // On Linux /dev/full can be opened, but writes to it fail for lack of space. With so little
    // output the error may come up only when the stream's buffer is flushed, so the result has to
    // take that step into account.
    EXPECT_FALSE(mbconvertfile2native_ex(src.c_str(), "/dev/full", 0, 5)) << "a full disk fails";
    std::remove(src.c_str());
}

TEST(FileConversion, NullPathsAndAnUnopenableDestination) {
    NativeCodeset cs(65);
    const std::string src = temp_path("null-paths");
    write_file(src, "\x82\xA0");
    EXPECT_FALSE(mbconvertfile2native_ex(nullptr, temp_path("unused").c_str(), 0, 5));
    EXPECT_FALSE(mbconvertfile2native_ex(src.c_str(), nullptr, 0, 5));
    EXPECT_FALSE(mbconvertfile2native_ex(nullptr, nullptr, 1, 5));
    // A destination in a folder that does not exist, and a folder itself.
    EXPECT_FALSE(mbconvertfile2native_ex(src.c_str(), temp_path("no-folder/out").c_str(), 0, 5));
    EXPECT_FALSE(mbconvertfile2native_ex(src.c_str(), ::testing::TempDir().c_str(), 1, 5));
    EXPECT_EQ(read_file(src), "\x82\xA0") << "the source is left as it was";
    std::remove(src.c_str());
}

TEST(FileConversion, EmbeddedNulsAndTruncatedEndKeepTheRest) {
    NativeCodeset cs(65);
    std::string text = std::string("ab\0cd", 5) + "\x82\xA0" + "\x82";  // NUL, kanji, cut lead
    std::string out = convert_file(text, 5);
    EXPECT_EQ(out.substr(0, 5), "ab?cd");
    // The NUL has become one question mark, so the kanji's three bytes start at 5. What the final
    // lone 82 turns into is not checked.
    EXPECT_EQ(out.substr(5, 3), "\xE3\x81\x82");
}

TEST(LineReader, NeverReturnsHalfACharacter) {
    NativeCodeset cs(5);
    std::string path = temp_path("lines");
    // UTF-8 line of kanji: 3 bytes each in UTF-8, 2 in Shift_JIS.
    write_file(path, "\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\n");
    FILE *f = std::fopen(path.c_str(), "rb");
    char buf[10];
    std::memset(buf, 'X', sizeof buf);
    // In Shift_JIS the line is 13 bytes, six pairs and a line end, but buf has room for nine and
    // the NUL. Nine would split the fifth character, so the length must be even: at most four
    // characters, eight bytes.
    ASSERT_NE(mbfgets(buf, sizeof buf, f, 65), nullptr);
    EXPECT_EQ(std::strlen(buf) % 2, 0u);
    EXPECT_LE(std::strlen(buf), 9u);
    std::fclose(f);
    // from 0 behaves as fgets
    f = std::fopen(path.c_str(), "rb");
    char raw[64];
    ASSERT_NE(mbfgets(raw, sizeof raw, f, 0), nullptr);
    EXPECT_EQ(std::strlen(raw), 19u);
    EXPECT_EQ(mbfgets(raw, sizeof raw, f, 0), nullptr);
    std::fclose(f);
    std::remove(path.c_str());
}

TEST(LineWriter, ConvertsAndPassesThrough) {
    NativeCodeset cs(5);
    std::string path = temp_path("out");
    FILE *f = std::fopen(path.c_str(), "wb");
    EXPECT_GE(mbfputs("\x82\xA0", f, 65), 0);
    EXPECT_GE(mbfputs("\x82\xA0", f, 0), 0);  // to 0: as fputs
    std::string long_line = japanese_sjis(400);
    EXPECT_GE(mbfputs(long_line.c_str(), f, 3), 0);  // heap buffer, grows beyond 3n + 1
    // A null text counts as success and writes nothing; the comparison of the whole file below
    // would show a stray byte.
    EXPECT_EQ(mbfputs(nullptr, f, 65), 0);
    std::fclose(f);
    std::string expected =
        std::string("\xE3\x81\x82") + "\x82\xA0" + convert_whole(long_line, 5, 3);
    EXPECT_EQ(read_file(path), expected);
    std::remove(path.c_str());
}

TEST(DecodingLineReader, JoinsSoftLineBreaks) {
    NativeCodeset cs(65);
    std::string path = temp_path("qp");
    write_file(path, "Gr=C3=BC=\nsse\nnext\n");
    FILE *f = std::fopen(path.c_str(), "rb");
    char dst[64] = "untouched";
    EXPECT_EQ(mbfgetsdecode(dst, sizeof dst, f, 65, MBKIT_DECODE_UNTOUCHED, 65), dst);
    EXPECT_STREQ(dst, "untouched");
    EXPECT_EQ(std::ftell(f), 0) << "encoding 4 reads nothing";
    // The = at the end of the first line is a soft break: it vanishes together with the line end
    // and "sse" is joined on, so one call consumes two lines of the file.
    ASSERT_NE(mbfgetsdecode(dst, sizeof dst, f, 65, MBKIT_DECODE_QUOTED_PRINTABLE, 65), nullptr);
    EXPECT_STREQ(dst, "Gr\xC3\xBCsse\n");
    ASSERT_NE(mbfgetsdecode(dst, sizeof dst, f, 65, MBKIT_DECODE_QUOTED_PRINTABLE, 5), nullptr);
    EXPECT_STREQ(dst, "next\n");
    EXPECT_EQ(mbfgetsdecode(dst, sizeof dst, f, 65, MBKIT_DECODE_QUOTED_PRINTABLE, 65), nullptr);
    std::fclose(f);
    std::remove(path.c_str());
}

}  // namespace
