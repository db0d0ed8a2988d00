// The mbkit tool: the codesets command, help and usage errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_tool.h"

namespace {

using mbkit::test::run_tool;

// getline strips each newline, and a final newline adds no empty last element, so the size is the
// number of lines printed.
std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(ToolCodesets, ListsEveryCodesetAfterAHeader) {
    auto r = run_tool("codesets");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto rows = lines(r.out);
    // One header plus ids 0 to 65 makes 67 lines, so the row for an id sits at index id + 1.
    ASSERT_EQ(rows.size(), 67u);
    EXPECT_EQ(rows[0].rfind("id", 0), 0u) << rows[0];
    for (int id = 0; id < 66; ++id) {
        std::istringstream fields(rows[static_cast<size_t>(id) + 1]);
        int got_id = -1;
        std::string converter, max_len, flags;
        fields >> got_id >> converter >> max_len >> flags;
        EXPECT_EQ(got_id, id);
        // flags is the fourth field, so a value here also shows that the three before it are
        // present.
        EXPECT_FALSE(flags.empty()) << rows[static_cast<size_t>(id) + 1];
    }
    // Index 6 is id 5, index 66 is id 65 and index 65 is id 64, because of the header.
    EXPECT_NE(rows[6].find("Shift_JIS"), std::string::npos) << rows[6];
    EXPECT_NE(rows[6].find("japanese"), std::string::npos) << rows[6];
    EXPECT_NE(rows[66].find("UTF-8"), std::string::npos) << rows[66];
    EXPECT_NE(rows[66].find("18"), std::string::npos) << rows[66];
    EXPECT_NE(rows[65].find("wide-form"), std::string::npos) << rows[65];
}

TEST(ToolCodesets, HelpGoesToStandardOutput) {
    for (const char *flag : {"--help", "-h"}) {
        auto r = run_tool(std::string("codesets ") + flag);
        EXPECT_EQ(r.status, 0) << flag;
        // rfind with position 0 tests for a prefix: it returns 0 only if the text starts with the
        // pattern.
        EXPECT_EQ(r.out.rfind("usage: mbkit codesets", 0), 0u) << r.out;
    }
    auto top = run_tool("--help");
    EXPECT_EQ(top.status, 0);
    EXPECT_NE(top.out.find("codesets"), std::string::npos) << top.out;
}

TEST(ToolCodesets, UsageErrorsExitWithTwo) {
    struct Row {
        const char *args;
        const char *message;
    };
    // The last row passes no arguments at all, which counts as a usage error and prints the usage
    // text to stderr, unlike --help, which prints to stdout and exits with 0.
    const Row rows[] = {
        {"codesets bogus", "unexpected argument 'bogus'"},
        {"codesets --bogus", "unexpected argument '--bogus'"},
        {"no-such-command", "unknown command 'no-such-command'"},
        {"", "usage: mbkit"},
    };
    for (const Row &row : rows) {
        auto r = run_tool(row.args);
        EXPECT_EQ(r.status, 2) << row.message;
        EXPECT_EQ(r.out, "") << row.message;
        EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    }
}

}  // namespace
