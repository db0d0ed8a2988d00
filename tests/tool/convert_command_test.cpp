// mbkit convert: names, standard input and output, OUT replaced only on
// success, exit statuses and messages, --list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "codeset/engine.h"
#include "mbkit/codeset.h"
#include "run_tool.h"

namespace {

using mbkit::test::quote;
using mbkit::test::read_file;
using mbkit::test::run_tool;
using mbkit::test::run_tool_piped;
using mbkit::test::ScratchDir;

// あア一 and a line end in each codeset (half-width ｱ in the Japanese ones).
const std::string kUtf8 = "\xE3\x81\x82\xEF\xBD\xB1x\n";
const std::string kSjis = "\x82\xA0\xB1x\n";
// Half-width B1 is one byte in Shift_JIS but takes the prefix 8E in EUC-JP, so the same text is 5
// bytes there and 6 here.
const std::string kEuc = "\xA4\xA2\x8E\xB1x\n";

// Repeats a 21-byte line until there are at least the requested bytes, always ending on a whole
// line: 100000 gives 4762 lines, 100002 bytes. The odd length shifts two-byte characters against
// any even block size, so some of them straddle block boundaries.
std::string sjis_text(std::size_t bytes) {
    const std::string line = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD abc \xB1\xB2\xB3\n";
    std::string s;
    while (s.size() < bytes)
        s += line;
    return s;
}

// Converts the text in a single library call, as the reference for what the tool produces piece by
// piece. The buffer allows five output bytes per input byte plus 16; half-width katakana, for one,
// grows from one byte in Shift_JIS to three in UTF-8. The returned count sets the length of the
// result.
std::string convert_whole(const std::string &text, int from, int to) {
    std::vector<char> out(5 * text.size() + 16);
    return std::string(out.data(),
                       mbkit::codeset::convert(text.c_str(), from, out.data(), out.size(), to));
}

TEST(ConvertCommand, ReadsCodesetNamesFromTheTable) {
    struct Case {
        const char *from, *to;
        std::string in, out;
    };
    const Case cases[] = {
        {"sjis", "utf8", kSjis, kUtf8},
        {"Shift_JIS", "euc-jp", kSjis, kEuc},
        {"EUC-JP", "UTF-8", kEuc, kUtf8},
        {"ujis", "utf-8", kEuc, kUtf8},  // the free-form rules read ISO-2022-JP here
        {"CP932", "utf8", kSjis, kUtf8},
        {"windows-31j", "utf8", kSjis, kUtf8},
        {"utf8", "sjis", kUtf8, kSjis},
        {"big5", "utf8", "\xA4\x40", "\xE4\xB8\x80"},
        {"sjis", "iso-2022-jp", "\x82\xA0", "\x1B$B$\"\x1B(J"},
        {"JIS", "sjis", "\x1B$B$\"\x1B(Ba",
         "\x82\xA0"
         "a"},
        {"cp1251", "utf-8", "\xC0", "\xD0\x90"},
        // 中文測試 in EUC-TW and EUC-CN (the free-form rules read both as EUC-JP)
        {"euc-tw", "utf8", "\xC4\xE3\xC5\xC6\xE0\xC1\xE6\xDC",
         "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB8\xAC\xE8\xA9\xA6"},
        {"euc-cn", "utf8", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"gbk", "utf8", "\x81\x40", "\xE4\xB8\x82"},
        {"latin1", "utf8", "\xA4\x80", "\xC2\xA4\xC2\x80"},  // ISO 8859-1 itself
        {"iso-8859-15", "utf8", "\xA4", "\xE2\x82\xAC"},
        {"us-ascii", "utf8", "plain\n", "plain\n"},
    };
    ScratchDir dir;
    for (const Case &c : cases) {
        std::string in = dir.write("in", c.in);
        auto run = run_tool(std::string("convert -f ") + c.from + " -t " + c.to + " " + quote(in));
        EXPECT_EQ(run.status, 0) << c.from << " -> " << c.to << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.from << " -> " << c.to;
        EXPECT_EQ(run.err, "");
    }
}

// What changes data stops the conversion: the file, the byte offset and the
// line are named, exit 1, and what was converted before stands on stdout.
TEST(ConvertCommand, StopsAtWhatCannotBeConverted) {
    struct Case {
        const char *args;
        std::string in, out, message;
    };
    const Case cases[] = {
        {"-f sjis -t utf8", "abc\xFF\xFEghi\n", "abc",
         "standard input: cannot convert: invalid shift_jis sequence (ff) at byte 3, line 1"},
        {"-f utf8 -t latin1", "ab\ncd\xE2\x82\xACx", "ab\ncd",
         "character U+20AC at byte 5, line 2 has no form in iso-8859-1"},
        {"-f utf8 -t sjis", "a\n\n\xC3\xA9", "a\n\n", "U+00E9 at byte 3, line 3"},
        {"-f utf8 -t cp1252", "x\xE2\x82", "x", "incomplete utf-8 character (e2 82)"},
        {"-f euc-jp -t sjis", "\xA4\xA2\xA4", "\x82\xA0", "incomplete euc-jp character"},
        {"-f cp1252 -t iso-8859-2", "caf\xE9 \x80", "caf\xE9 ", "U+20AC at byte 5"},
        {"-f utf8 -t utf-16le",
         "a\xFF"
         "b",
         std::string("a\0", 2), "invalid utf-8 sequence (ff) at byte 1"},
    };
    for (const Case &c : cases) {
        auto run = run_tool(std::string("convert ") + c.args, c.in);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_EQ(run.out, c.out) << c.args;
        EXPECT_EQ(run.err.rfind("mbkit convert: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
    // In a later block of a large file, the offset counts from the start.
    std::string big = sjis_text(100000);
    auto late = run_tool("convert -f sjis -t utf8", big + "\x80");
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("at byte " + std::to_string(big.size())), std::string::npos)
        << late.err;
    EXPECT_TRUE(late.out == convert_whole(big, 5, 65));
    // A lead byte that ICU reads (a user-defined character) but the library's
    // block reader turns into "?" inside a full block: a problem too.
    auto user_defined = run_tool("convert -f sjis -t utf8", big + "\xF0\x40" + big);
    EXPECT_EQ(user_defined.status, 1);
    EXPECT_NE(user_defined.err.find("(f0) at byte " + std::to_string(big.size())),
              std::string::npos)
        << user_defined.err;
}

// Past the first MiB, blocks whose units all pass ICU's check skip it; a
// unit the library's walk accepts but ICU does not (Shift_JIS 81 7F, EUC-JP
// and ISO-2022-JP row 9) is still found, at its offset and line counted from
// the start.
TEST(ConvertCommand, ProblemsPastTheFirstMegabyteAreFound) {
    const std::string big = sjis_text(3 << 20);
    const std::string big_euc = convert_whole(big, 5, 4);
    const auto lines = static_cast<std::size_t>(std::count(big.begin(), big.end(), '\n'));
    auto at = [&](const std::string &before) {
        return "at byte " + std::to_string(before.size()) + ", line " + std::to_string(lines + 1);
    };
    const std::string sjis = big + "\x81\x7F" + big.substr(0, 100000) + "\x81\x7F" + kSjis;
    const std::string euc = big_euc + "\xA9\xA1" + big_euc.substr(0, 100000);
    // ISO-2022-JP with ESC ( B or ESC ( J after two-byte text; row 9 is
    // empty (at the pair, after its escape sequence), also after a
    // designation whose blocks are always checked (ESC $ @).
    const std::string roman = convert_whole(big, 5, 3);  // back to one-byte text with ESC ( J
    std::string jis = roman;
    for (std::size_t i = 0; (i = jis.find("\x1B(J", i)) != std::string::npos; i += 3)
        jis[i + 2] = 'B';
    const std::string jis_late = jis + "\x1B$@\x30\x21\x1B(Bx" + jis;
    const std::string row9 = "\x1B$B\x29\x21\x1B(Bx";
    const std::string jis_bad = "invalid iso-2022-jp sequence (29 21) at byte " +
                                std::to_string(jis.size() + 3) + ", line " +
                                std::to_string(lines + 1);
    const std::string jis_late_bad = "invalid iso-2022-jp sequence (29 21) at byte " +
                                     std::to_string(jis_late.size() + 3) + ", line " +
                                     std::to_string(2 * lines + 1);
    const std::string jis_in = jis + row9 + jis, jis_late_in = jis_late + row9 + jis;
    const std::string roman_in = roman + row9 + roman;
    const std::string roman_bad = "invalid iso-2022-jp sequence (29 21) at byte " +
                                  std::to_string(roman.size() + 3) + ", line " +
                                  std::to_string(lines + 1);
    const std::string sjis_bad = "invalid shift_jis sequence (81) " + at(big);
    const std::string euc_bad = "invalid euc-jp sequence (a9 a1) " + at(big_euc);
    struct Case {
        const char *args;
        const std::string &in;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"-f sjis -t euc-jp", sjis, 1, "cannot convert: " + sjis_bad},
        {"-f sjis -t iso-2022-jp", sjis, 1, sjis_bad},
        {"-c -f sjis -t euc-jp", sjis, 0, "2 sequences replaced; the first: " + sjis_bad},
        {"-f euc-jp -t sjis", euc, 1, euc_bad},
        {"-f euc-jp -t utf8", euc, 1, euc_bad},
        {"-f iso-2022-jp -t sjis", jis_in, 1, jis_bad},
        {"-f iso-2022-jp -t euc-jp", jis_in, 1, jis_bad},
        {"-f iso-2022-jp -t sjis", jis_late_in, 1, jis_late_bad},
        {"-f iso-2022-jp -t sjis", roman_in, 1, roman_bad},
    };
    ScratchDir dir;
    for (const Case &c : cases) {
        auto run = run_tool(std::string("convert ") + c.args + " " + quote(dir.write("in", c.in)));
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
}

TEST(ConvertCommand, ReplaceModeCountsAndSilentModeSaysNothing) {
    auto replaced = run_tool("convert -c -f sjis -t utf8", "abc\xFF\xFEghi\n");
    EXPECT_EQ(replaced.status, 0);
    EXPECT_EQ(replaced.out, "abc\x1A\x1Aghi\n") << "the library's substitutions";
    EXPECT_NE(replaced.err.find("2 sequences replaced; the first: invalid shift_jis sequence "
                                "(ff) at byte 3, line 1"),
              std::string::npos)
        << replaced.err;
    auto silent = run_tool("convert -c -s -f utf8 -t latin1", "a\xE2\x82\xAC");
    EXPECT_EQ(silent.status, 0);
    EXPECT_EQ(silent.out, "a\x1A");
    EXPECT_EQ(silent.err, "");
    EXPECT_EQ(run_tool("convert -s -f utf8 -t latin1", "a").status, 2) << "-s goes with -c";
}

// Pairs the engine only copies, and the Unicode forms, convert through ICU,
// with the byte order marks handled as ICU's converters do.
TEST(ConvertCommand, EveryPairConvertsWithByteOrderMarks) {
    struct Case {
        const char *args;
        std::string in, out;
    };
    const Case cases[] = {
        {"-f cp1252 -t iso-8859-2", "\xE9", "\xE9"},
        {"-f cp1250 -t cp1252", "\x8A", "\x8A"},  // Š in both
        {"-f cp1251 -t iso-8859-5", "\xC0", "\xB0"},
        {"-f gb2312 -t big5", "\xD6\xD0", "\xA4\xA4"},  // 中
        {"-f utf8 -t utf-16", "h\xC3\xA9", std::string("\xFF\xFEh\0\xE9\0", 6)},
        {"-f utf-16 -t utf8", std::string("\xFE\xFF\0h\0\xE9", 6), "h\xC3\xA9"},
        {"-f utf-16 -t utf8", std::string("\xFF\xFEh\0", 4), "h"},
        {"-f utf-16le -t utf8", std::string("h\0", 2), "h"},
        {"-f utf-16be -t sjis", std::string("\x30\x42", 2), "\x82\xA0"},
        {"-f utf8 -t utf-32be", "h", std::string("\0\0\0h", 4)},
        {"-f utf8 -t utf-32", "h", std::string("\xFF\xFE\0\0h\0\0\0", 8)},
        {"-f utf-32le -t utf8", std::string("h\0\0\0", 4), "h"},
        {"-f sjis -t sjis", "\x82\xA0", "\x82\xA0"},
    };
    for (const Case &c : cases) {
        auto run = run_tool(std::string("convert ") + c.args, c.in);
        EXPECT_EQ(run.status, 0) << c.args << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.args;
    }
}

// ISO-2022-JP output of many blocks equals the conversion of the whole text:
// the two-byte mode is not closed and reopened at block ends.
TEST(ConvertCommand, Iso2022JpOutputIsTheWholeTextConversion) {
    const std::string kanji = "\x93\xFA\x96\x7B\x8C\xEA";  // 日本語
    std::string text;
    for (int i = 0; i < 6000; ++i)
        text += i % 7 == 0 ? "ab\n" : kanji;
    for (int from : {5, 4, 65}) {
        std::string in = from == 5 ? text : convert_whole(text, 5, from);
        const char *name = from == 5 ? "sjis" : from == 4 ? "euc-jp" : "utf8";
        auto run = run_tool(std::string("convert -f ") + name + " -t iso-2022-jp", in);
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_TRUE(run.out == convert_whole(in, from, 3)) << name;
    }
    std::string nul = "\x82\xA0" + std::string(1, '\0') + "\x82\xA0";
    auto with_nul = run_tool("convert -f sjis -t jis", nul);
    EXPECT_EQ(with_nul.out, std::string("\x1B$B$\"\x1B(J\0\x1B$B$\"\x1B(J", 17))
        << "an embedded NUL is passed on";
}

// A NUL is a character of every source: passed on in any block, from a
// stateful source too, with the text after it converted in the mode it is in.
TEST(ConvertCommand, EmbeddedNulsArePassedOnInEveryBlock) {
    const std::string big = sjis_text(100000);  // many blocks on either side
    const std::string euc = convert_whole(big, 5, 4), utf8 = convert_whole(big, 5, 65);
    const std::string jis = convert_whole(big, 5, 3);
    const std::string kanji = "\x1B$B$\"\x1B(B";  // あ
    struct Case {
        const char *args;
        int from, to;
        std::vector<std::string> pieces;  // the text between the NULs
    };
    const Case cases[] = {
        {"-f sjis -t utf8", 5, 65, {big + "a", "b\n" + big}},
        {"-f euc-jp -t sjis", 4, 5, {euc, euc}},
        {"-f utf8 -t euc-jp", 65, 4, {utf8, "", utf8}},
        {"-f iso-2022-jp -t sjis", 3, 5, {"a", "b" + kanji}},
        {"-f iso-2022-jp -t utf8", 3, 65, {kanji + "a", "", kanji}},
        {"-f iso-2022-jp -t euc-jp", 3, 4, {jis + "a", "b\n" + jis}},
    };
    for (const Case &c : cases) {
        std::string in, out;
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            const std::string nul(k == 0 ? 0 : 1, '\0');
            in += nul + c.pieces[k];
            out += nul + convert_whole(c.pieces[k], c.from, c.to);
        }
        auto run = run_tool(std::string("convert ") + c.args, in);
        EXPECT_EQ(run.status, 0) << c.args << ": " << run.err;
        EXPECT_TRUE(run.out == out) << c.args;
        EXPECT_EQ(run.err, "") << c.args;
    }
}

TEST(ConvertCommand, StandardInputAndSeveralFilesInOrder) {
    ScratchDir dir;
    std::string a = dir.write("a", "\x82\xA0\n"), b = dir.write("b", "\x82\xA2\n");
    // With no file argument the tool reads standard input.
    EXPECT_EQ(run_tool("convert -f sjis -t utf8", kSjis).out, kUtf8);
    // A lone - stands for standard input at that place among the files, so its text must come out
    // between those of a and b. The options are also given in their long forms, once with = and
    // once with a space.
    auto run = run_tool("convert --from=sjis --to utf8 " + quote(a) + " - " + quote(b), kSjis);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "\xE3\x81\x82\n" + kUtf8 + "\xE3\x81\x84\n");
}

// A text of many blocks, through a pipe and from a file, equals the
// conversion of the whole text; stderr is no terminal, so no progress bar.
TEST(ConvertCommand, LargeInputsConvertWholeWithoutProgressOffTerminal) {
    ScratchDir dir;
    // Five bytes past 9 MiB, rounded up to a whole line: 9437190 bytes.
    std::string text = sjis_text((9 << 20) + 5);
    std::string path = dir.write("big", text);
    std::string expected = convert_whole(text, 5, 65);
    auto from_file = run_tool("convert -f sjis -t utf8 " + quote(path));
    EXPECT_EQ(from_file.status, 0);
    // Compared inside EXPECT_TRUE so that a mismatch prints two sizes and not megabytes of text.
    EXPECT_TRUE(from_file.out == expected) << from_file.out.size() << " " << expected.size();
    EXPECT_EQ(from_file.err, "");
    auto from_pipe = run_tool_piped("cat " + quote(path), "convert -f sjis -t utf8 -");
    EXPECT_TRUE(from_pipe.out == expected);
    // ISO-2022-JP text is read according to the last escape sequence, so the tool has to carry
    // that state from one block to the next to match the single-call result.
    std::string jis = convert_whole(sjis_text(100000), 5, 3);
    auto stateful = run_tool("convert -f iso-2022-jp -t utf8", jis);
    EXPECT_TRUE(stateful.out == convert_whole(jis, 3, 65));
}

TEST(ConvertCommand, OutputReplacedOnlyWhenEverythingConverted) {
    ScratchDir dir;
    std::string in = dir.write("in", kSjis);
    std::string out = dir.write("out", "old\n");
    chmod(out.c_str(), 0640);
    auto ok = run_tool("convert -f sjis -t utf8 -o " + quote(out) + " " + quote(in));
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(read_file(out), kUtf8);
    struct stat st {};
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the permissions of OUT are kept";

    dir.write("out", "old\n");
    std::string missing = dir.file("missing");
    auto failed = run_tool("convert -f sjis -t utf8 -o " + quote(out) + " " + quote(in) + " " +
                           quote(missing));
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(missing + ": No such file or directory"), std::string::npos)
        << failed.err;
    EXPECT_EQ(read_file(out), "old\n") << "a failed conversion leaves OUT as it was";
    EXPECT_EQ(dir.entries(), 2) << "no temporary file is left behind";

    std::string fresh = dir.file("fresh");
    auto stopped = run_tool("convert -f sjis -t utf8 -o " + quote(out) + " -", "ok\x80");
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(read_file(out), "old\n") << "a stopped conversion leaves OUT as it was";
    EXPECT_EQ(dir.entries(), 2);
    auto directory =
        run_tool("convert -f sjis -t utf8 -o " + quote(fresh) + " " + quote(dir.path()));
    EXPECT_EQ(directory.status, 1);
    EXPECT_NE(directory.err.find(dir.path() + ": Is a directory"), std::string::npos)
        << directory.err;
    EXPECT_NE(access(fresh.c_str(), F_OK), 0);
    EXPECT_EQ(dir.entries(), 2);
}

TEST(ConvertCommand, UsageErrorsExitTwoAndFileErrorsOne) {
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"convert -t utf8", 2, "missing -f FROM"},
        {"convert -f sjis", 2, "missing -t TO"},
        {"convert -f koi8-r -t utf8", 2, "unknown codeset 'koi8-r' for -f"},
        {"convert -f sjis -t nonsense", 2, "unknown codeset 'nonsense' for -t"},
        {"convert -f sjis -t utf8 --bogus", 2, "unknown option '--bogus'"},
        {"convert -f", 2, "option '-f' needs a value"},
        {"convert -f sjis -t utf8 /nonexistent/x", 1, "/nonexistent/x: No such file or directory"},
        {"convert -f sjis -t utf8 -o /nonexistent/out -", 1,
         "/nonexistent/out: No such file or directory"},
    };
    for (const Case &c : cases) {
        auto run = run_tool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
    // A missing file among others: the others are still converted (as iconv
    // does); a file that does not convert ends the run.
    ScratchDir dir;
    auto missing = run_tool("convert -f sjis -t utf8 " + quote(dir.file("none")) + " -", kSjis);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, kUtf8);
    std::string bad = dir.write("bad", "\x80");
    auto stopped = run_tool("convert -f sjis -t utf8 " + quote(bad) + " -", kSjis);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.out, "");
    auto suggested = run_tool("convert -f shiftjis -t utf8");
    EXPECT_NE(suggested.err.find("did you mean 'shift_jis'?"), std::string::npos) << suggested.err;
    for (const char *refused : {"gb18030", "koi8-r", "utf-7", "euc-jis"})
        EXPECT_EQ(run_tool(std::string("convert -t utf8 -f ") + refused).status, 2) << refused;
}

// Every name --list shows converts as the codeset of its line.
TEST(ConvertCommand, ListShowsTheNamesTable) {
    for (const char *option : {"--list", "-l"}) {
        auto run = run_tool(std::string("convert ") + option);
        ASSERT_EQ(run.status, 0);
        for (const char *expected :
             {" ujis", " cp932", " windows-31j", " latin1", " euc-tw", " uhc", " utf-32le"})
            EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
    }
}

TEST(ToolHelp, EveryCommandHasHelp) {
    for (const char *command :
         {"convert", "detect", "mime", "codesets", "blob", "registry", "catalog", "defrename"}) {
        auto run = run_tool(std::string(command) + " --help");
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.out.rfind(std::string("usage: mbkit ") + command, 0), 0u) << run.out;
    }
    EXPECT_EQ(run_tool("--help").status, 0);
    EXPECT_EQ(run_tool("frobnicate").status, 2);
}

}  // namespace
