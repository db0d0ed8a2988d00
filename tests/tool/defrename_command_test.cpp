// mbkit defrename: in place, as a filter, the codeset option, failures and
// usage errors through the real binary.
#include <gtest/gtest.h>

#include <string>

#include "run_tool.h"

namespace {

using mbkit::test::quote;
using mbkit::test::read_file;
using mbkit::test::run_tool;
using mbkit::test::ScratchDir;

// The 6 is the byte length of "server". A rename must change the length together with the name, so
// kRenamed holds 1 for the single byte of "@".
const std::string kDefs =
    "begin active link\n"
    "      set-field   : 536870913\\102\\6\\server\\\n"
    "end\n";
const std::string kRenamed =
    "begin active link\n"
    "      set-field   : 536870913\\102\\1\\@\\\n"
    "end\n";

TEST(DefrenameCommand, InPlaceAndAsAFilter) {
    ScratchDir dir;
    std::string path = dir.write("defs.def", kDefs);
    auto run = run_tool("defrename " + quote(path) + " server");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(path), kRenamed);

    // With "-" the definitions come from standard input and the result goes to standard output, so
    // run.out is compared here instead of a file.
    run = run_tool("defrename - server", kDefs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kRenamed);
    run = run_tool("defrename - other", kDefs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kDefs) << "unchanged text is written too";
}

TEST(DefrenameCommand, CodesetOption) {
    // Two half-width katakana in Shift_JIS: EUC-JP length 4 in the forms.
    std::string defs = "begin filter\n      set-field   : 7\\102\\4\\\xB1\xB2\\\nend\n";
    // The shell's printf turns the octal escapes into the raw bytes B1 B2, so the name reaches the
    // tool in the same Shift_JIS form as in the definitions.
    auto run = run_tool("defrename --codeset shift_jis - $(printf '\\261\\262')", defs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "begin filter\n      set-field   : 7\\102\\1\\@\\\nend\n");
}

TEST(DefrenameCommand, FailuresAndUsage) {
    ScratchDir dir;
    auto run = run_tool("defrename " + quote(dir.file("missing.def")) + " server");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(dir.file("missing.def")), std::string::npos) << run.err;
    EXPECT_EQ(run_tool("defrename onlyone").status, 2);
    // kDefs is well-formed input, so only the codeset name can cause the failure. Status 2 groups
    // it with usage errors, apart from the 1 of a missing file.
    EXPECT_EQ(run_tool("defrename --codeset nonsense-name - s", kDefs).status, 2);
    run = run_tool("defrename --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: mbkit defrename"), std::string::npos);
}

}  // namespace
