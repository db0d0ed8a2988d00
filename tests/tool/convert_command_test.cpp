// mbkit convert: names, standard input and output, OUT replaced only on
// success, exit statuses and messages, --list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "codeset/engine.h"
#include "codeset/name_tables.h"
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

TEST(ConvertCommand, ReadsCodesetNamesAsTheLibraryDoes) {
    struct Case {
        const char *from, *to;
        std::string in, out;
    };
    // The names vary in case and punctuation on purpose. In ISO-2022-JP the two bytes 24 22 stand
    // between escape sequences; output returns to single bytes with ESC ( J, while the input row
    // uses ESC ( B. The split literal keeps the letter a from being read as another hex digit of
    // \xA0.
    const Case cases[] = {
        {"sjis", "utf8", kSjis, kUtf8},
        {"Shift_JIS", "euc-jp", kSjis, kEuc},
        {"EUC-JP", "UTF-8", kEuc, kUtf8},
        {"utf8", "sjis", kUtf8, kSjis},
        {"big5", "utf8", "\xA4\x40", "\xE4\xB8\x80"},
        {"sjis", "iso-2022-jp", "\x82\xA0", "\x1B$B$\"\x1B(J"},
        {"JIS", "sjis", "\x1B$B$\"\x1B(Ba",
         "\x82\xA0"
         "a"},
        {"cp1251", "utf-8", "\xC0", "\xD0\x90"},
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
    // Sets the mode explicitly so that the check below does not depend on the umask.
    chmod(out.c_str(), 0640);
    auto ok = run_tool("convert -f sjis -t utf8 -o " + quote(out) + " " + quote(in));
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(read_file(out), kUtf8);
    struct stat st {};
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the permissions of OUT are kept";

    dir.write("out", "old\n");
    std::string missing = dir.file("missing");
    // The good input comes first, so there is already converted text when the missing file fails
    // the run; OUT must still hold its old content.
    auto failed = run_tool("convert -f sjis -t utf8 -o " + quote(out) + " " + quote(in) + " " +
                           quote(missing));
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(missing + ": No such file or directory"), std::string::npos)
        << failed.err;
    EXPECT_EQ(read_file(out), "old\n") << "a failed conversion leaves OUT as it was";
    // The two entries are in and out; a leftover temporary file would make three.
    EXPECT_EQ(dir.entries(), 2) << "no temporary file is left behind";

    std::string fresh = dir.file("fresh");
    // Both pairs use names the tool knows but conversions it refuses, so the status is 1 and not
    // the 2 of a usage error.
    for (const char *args : {"-f cp1250 -t cp1252", "-f sjis -t utf-16"}) {
        auto refused =
            run_tool(std::string("convert ") + args + " -o " + quote(fresh) + " " + quote(in));
        EXPECT_EQ(refused.status, 1) << args;
        EXPECT_NE(refused.err.find("cannot convert from"), std::string::npos) << refused.err;
        EXPECT_NE(access(fresh.c_str(), F_OK), 0) << "a refused pair creates no OUT";
    }
    // A directory given as input fails like a missing file, and again OUT is not created.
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
    // Status 2 marks a command line that cannot be understood, such as a missing option, an
    // unknown name or -f with no value after it. Status 1 marks a valid command whose input or
    // output file cannot be opened.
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
    // A missing file among others: the others are still converted.
    ScratchDir dir;
    // Without -o the converted text of standard input still reaches stdout, while the status
    // reports the missing file. With -o the same kind of failure would leave OUT untouched.
    auto run = run_tool("convert -f sjis -t utf8 " + quote(dir.file("none")) + " -", kSjis);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kUtf8);
}

// Matches the exact spelling, case included, and only in rows of the given id, so an alias that
// belongs to another codeset does not count.
bool is_alias_of(const std::string &name, int id) {
    for (const auto &row : mbkit::codeset::names::kAliasTable)
        if (row.id == id && name == row.alias) return true;
    return false;
}

// Every name --list shows for a codeset is read back as that codeset, by the
// library's rules or as one of the codeset's aliases.
TEST(ConvertCommand, ListShowsNamesThatAreReadBack) {
    auto run = run_tool("convert --list");
    ASSERT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);  // heading
    int rows = 0;
    // The table ends at the first empty line or at the end of the output; text after an empty line
    // is not read as rows.
    while (std::getline(lines, line) && !line.empty()) {
        std::istringstream words(line);
        int id;
        std::string shown, name;
        words >> id >> shown;
        // The words after the id and the first name are further names, up to a word that opens
        // with a parenthesis. Each must lead back to the id of its row.
        while (words >> name && name[0] != '(')
            EXPECT_TRUE(mbcodesetbyname(name.c_str()) == id || is_alias_of(name, id))
                << name << " listed for " << id;
        ++rows;
    }
    // A lower bound, so that adding a codeset does not break the test.
    EXPECT_GE(rows, 30);
    // The leading newline ties a match to the start of a line, so "3   iso-2022-jp" cannot match
    // inside a row whose id merely ends in 3.
    for (const char *expected : {"\n5   shift_jis", " SJIS", " utf8", "\n3   iso-2022-jp"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
}

TEST(ToolHelp, EveryCommandHasHelp) {
    for (const char *command : {"convert", "detect", "mime", "codesets"}) {
        auto run = run_tool(std::string(command) + " --help");
        EXPECT_EQ(run.status, 0) << command;
        // The usage line must open the output and name the command itself, so falling back to the
        // general help text would fail here.
        EXPECT_EQ(run.out.rfind(std::string("usage: mbkit ") + command, 0), 0u) << run.out;
    }
    EXPECT_EQ(run_tool("--help").status, 0);
    EXPECT_EQ(run_tool("frobnicate").status, 2);
}

}  // namespace
