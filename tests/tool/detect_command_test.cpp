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
    // 0x82 cannot lead an EUC-JP character, so "sjis" has one answer. In "euc" a final F0 would be
    // a Shift_JIS lead byte with no trail byte; A4 A2 is one EUC-JP character but also two
    // halfwidth katakana, so both names come back.
    const Fixture fixtures[] = {
        {"jis", "a\x1B$B$\"\x1B(B", "iso-2022-jp"},
        {"sjis", "abc \x82\xA0", "shift_jis"},
        {"euc", "\xA4\xF0", "euc-jp"},
        {"both", "\xA4\xA2", "euc-jp or shift_jis"},
        {"ascii", "plain text\n", "none"},
        {"empty", "", "none"},
    };
    ScratchDir dir;
    std::string args = "detect", expected;
    for (const Fixture &f : fixtures) {
        std::string path = dir.write(f.name, f.bytes);
        args.append(" ").append(quote(path));
        // One call takes all six paths, so the output must keep the argument order and print the
        // paths unquoted.
        expected.append(path).append(": ").append(f.answer).append("\n");
    }
    auto run = run_tool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
}

TEST(DetectCommand, StandardInputBriefAndMissingFiles) {
    auto from_stdin = run_tool("detect", "\x82\xA0");
    EXPECT_EQ(from_stdin.out, "-: shift_jis\n");
    EXPECT_EQ(run_tool("detect -b -", "\xA4\xF0").out, "euc-jp\n");
    ScratchDir dir;
    std::string missing = dir.file("missing");
    std::string present = dir.write("present", "\x82\xA0");
    // The missing file goes first, so the answer for the second shows that the run continues past
    // an error and still ends with 1; a bad option gives 2.
    auto run = run_tool("detect " + quote(missing) + " " + quote(present));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(missing + ": No such file or directory"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, present + ": shift_jis\n") << "the other files are still read";
    EXPECT_EQ(run_tool("detect --nope").status, 2);
}

}  // namespace
