// mbkit detect: the detector's answer per file.
#include <gtest/gtest.h>

#include <string>

#include "run_tool.h"

namespace {

using mbkit::test::quote;
using mbkit::test::run_tool;
using mbkit::test::ScratchDir;

TEST(DetectCommand, NamesTheAnswerForEachFile) {
    struct Fixture {
        const char *name;
        std::string bytes;
        const char *answer;
    };
    // Literals are split where a hex escape would swallow the next letter: "\xBF" followed
    // directly by "abc" would be read as one long escape. The UTF-16 rows pass a length of 4
    // because they contain a zero byte, at which a plain C string would end.
    const Fixture fixtures[] = {
        {"jis", "a\x1B$B$\"\x1B(B", "iso-2022-jp"},
        {"sjis", "abc \x82\xA0", "shift_jis"},
        {"euc", "\xA4\xF0", "euc-jp"},
        {"both", "\xA4\xA2", "euc-jp"},  // valid in both; あ in EUC-JP, a rare kanji else
        {"ascii", "plain text\n", "ascii"},
        {"empty", "", "ascii"},
        // 日本語のテキストです。 in UTF-8 (the library's detector says shift_jis)
        {"utf8",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3"
         "\x82\xAD\xE3\x82\xB9\xE3\x83\x88\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82\n",
         "utf-8"},
        {"utf8bom",
         "\xEF\xBB\xBF"
         "abc",
         "utf-8"},
        {"utf16le", std::string("\xFF\xFEh\0", 4), "utf-16le"},
        {"utf16be", std::string("\xFE\xFF\0h", 4), "utf-16be"},
    };
    ScratchDir dir;
    // One run gets all the files, and expected grows in the same order as args, so the comparison
    // also checks that answers come out in argument order.
    std::string args = "detect", expected;
    for (const Fixture &f : fixtures) {
        std::string path = dir.write(f.name, f.bytes);
        args.append(" ").append(quote(path));
        expected.append(path).append(": ").append(f.answer).append("\n");
    }
    auto run = run_tool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
}

// Text that is none of these is unknown (exit 1), never a Japanese guess.
TEST(DetectCommand, LatinOneAndBinaryAreUnknown) {
    // The length 12 keeps the three zero bytes and the two bytes after them in the binary sample;
    // without it the string would stop after the seventh byte.
    for (const std::string &bytes : {std::string("Gr\xFC\xDF"
                                                 "e aus K\xF6ln, caf\xE9 cr\xE8me\n"),
                                     std::string("\x7F"
                                                 "ELF\x02\x01\x01\0\0\0\x89\xA3",
                                                 12)}) {
        auto run = run_tool("detect -b", bytes);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "unknown\n");
    }
}

// The answer is a name convert reads: detect, then convert, gives the text.
TEST(DetectCommand, AnswerFeedsConvert) {
    ScratchDir dir;
    const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\n";
    std::string path = dir.write("u.txt", utf8);
    // The inner detect runs in a command substitution, and its -b output, the bare name, becomes
    // the value of -f. An answer that convert does not accept would fail the status check below.
    auto run = mbkit::test::run_tool_piped("true", "convert -f \"$(" + quote(MBKIT_TOOL_PATH) +
                                                       " detect -b " + quote(path) +
                                                       ")\" -t utf-16le " + quote(path));
    EXPECT_EQ(run.status, 0) << run.err;
    // Five characters, four Japanese and the newline, take two bytes each in UTF-16, which makes
    // 10. A byte order mark would make it 12.
    EXPECT_EQ(run.out.size(), 10u);
}

TEST(DetectCommand, StandardInputBriefAndMissingFiles) {
    // With no operand the tool reads standard input and labels the answer "-"; -b drops the label.
    auto from_stdin = run_tool("detect", "\x82\xA0");
    EXPECT_EQ(from_stdin.out, "-: shift_jis\n");
    EXPECT_EQ(run_tool("detect -b -", "\xA4\xF0").out, "euc-jp\n");
    ScratchDir dir;
    std::string missing = dir.file("missing");
    std::string present = dir.write("present", "\x82\xA0");
    // The missing file comes first, so an answer for the second one proves that the run went on
    // after the error. The exit status still has to be 1.
    auto run = run_tool("detect " + quote(missing) + " " + quote(present));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("mbkit detect: " + missing + ": No such file or directory"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, present + ": shift_jis\n") << "the other files are still read";
    EXPECT_EQ(run_tool("detect --nope").status, 2);
}

}  // namespace
