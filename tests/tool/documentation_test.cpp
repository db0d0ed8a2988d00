// The manual page and the bash completion that are installed with the tool.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "run_tool.h"

namespace {

using mbkit::test::quote;
using mbkit::test::read_file;
using mbkit::test::run_tool;
using mbkit::test::ScratchDir;

// tools/mbkit/ of the source tree, found from this file's own path.
std::string tool_sources() {
    // Each erase below cuts one path component, so /src/tests/tool/x.cpp ends as /src. The path
    // the compiler was given needs at least three slashes, since erase throws when rfind finds
    // none.
    std::string here = __FILE__;
    here.erase(here.rfind('/'));  // tests/tool
    here.erase(here.rfind('/'));  // tests
    here.erase(here.rfind('/'));  // the source tree
    return here + "/tools/mbkit/";
}

// Set during static initialization, before main runs the tests, so an exception in tool_sources
// would end the program without a test result.
const std::string kToolSources = tool_sources();

int shell(const std::string &cmd) {
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code. A command killed by a signal gives -1,
    // which no expected exit code equals.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(ToolDocumentation, ManualPageIsCleanRoff) {
    if (shell("command -v groff >/dev/null") != 0) {
        // On CI a missing groff is a failure, because a skip there would let the page go unchecked
        // without notice.
        if (std::getenv("CI") != nullptr) FAIL() << "groff is missing (scripts/bootstrap)";
        GTEST_SKIP() << "groff is not installed";
    }
    ScratchDir dir;
    std::string err = dir.file("err");
    // The -z option drops the formatted page and -ww turns on all warnings. Warnings need not
    // change groff's exit status, so the message file is checked as well.
    EXPECT_EQ(shell("groff -man -ww -z " + quote(kToolSources + "mbkit.1") + " 2>" + quote(err)),
              0);
    EXPECT_EQ(read_file(err), "") << "groff warnings";
}

// The command names the tool's own help lists under "Commands:".
std::vector<std::string> tool_commands() {
    std::istringstream help(run_tool("--help").out);
    std::vector<std::string> names;
    bool listed = false;
    for (std::string line; std::getline(help, line);) {
        if (line == "Commands:") {
            listed = true;
        } else if (listed && line.rfind("  ", 0) == 0) {
            // For "  convert  ..." the next space is at 9, and 9 - 2 gives the 7 letters of the
            // name. A line with no further space yields the whole rest.
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        } else if (listed) {
            // The first line without the two-space indent, an empty one included, ends the list,
            // so indented text further down is not taken for commands.
            break;
        }
    }
    return names;
}

// A command added to the tool must reach its manual page (synopsis and a
// section of its own) and the completion's list of command words.
TEST(ToolDocumentation, EveryCommandIsInTheManualPageAndTheCompletion) {
    std::vector<std::string> commands = tool_commands();
    // Guards the loop below: if the help layout changed and no names were parsed, the loop would
    // check nothing and pass.
    ASSERT_GE(commands.size(), 8u);
    std::string page = read_file(kToolSources + "mbkit.1");
    std::string completion = read_file(kToolSources + "mbkit.bash-completion");
    std::string words = completion.substr(completion.find("compgen -W \"convert"));
    words = words.substr(0, words.find('\n'));
    // Turning the quotes into spaces puts a space on both sides of the first and last words too,
    // so the search for " name " finds them and cannot match part of a longer word.
    std::replace(words.begin(), words.end(), '"', ' ');
    for (const std::string &name : commands) {
        EXPECT_NE(page.find("\n.B mbkit " + name), std::string::npos) << name << ": synopsis";
        EXPECT_NE(page.find("\n.SS " + name + "\n"), std::string::npos) << name << ": section";
        EXPECT_NE(words.find(" " + name + " "), std::string::npos) << name << ": completion";
    }
}

TEST(ToolDocumentation, CompletionOffersCommandsAndCodesetNames) {
    ScratchDir dir;
    std::string tool_dir = std::string(MBKIT_TOOL_PATH);
    tool_dir.erase(tool_dir.rfind('/'));
    // Plays the part of bash: it sets COMP_WORDS and COMP_CWORD, calls _mbkit and prints
    // COMPREPLY. The first call completes "conv" at index 1, the second "win" at index 3, after
    // -f.
    std::string script =
        "PATH=" + quote(tool_dir) + ":$PATH; . " + quote(kToolSources + "mbkit.bash-completion") +
        "; COMP_WORDS=(mbkit conv); COMP_CWORD=1; _mbkit; echo \"${COMPREPLY[*]}\";"
        " COMP_WORDS=(mbkit convert -f win); COMP_CWORD=3; _mbkit;"
        " echo \"${COMPREPLY[*]}\"";
    std::string out = dir.file("out");
    ASSERT_EQ(shell("bash -c " + quote(script) + " >" + quote(out) + " 2>&1"), 0);
    std::string text = read_file(out);
    // The first line must be "convert" and nothing else. Standard error goes to the same file, so
    // a message printed while the script loads would fail this too.
    EXPECT_EQ(text.substr(0, text.find('\n')), "convert");
    EXPECT_NE(text.find("windows-31j"), std::string::npos) << text;
    EXPECT_NE(text.find("windows-1252"), std::string::npos) << text;
}

}  // namespace
