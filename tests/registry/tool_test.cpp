// mbkit registry: get, set, list and delete on the library's store.
#include <string>

#include "mbkit/regcfg.h"
#include "registry/registry_fixture.h"

namespace {

using mbkit::test::quote;
using mbkit::test::read_file;
using mbkit::test::RegistryTest;
using mbkit::test::run_tool;

// Runs mbkit registry command lines and checks exit status, output and error text against the same
// store that the regcfg functions and the Reg* calls use. Values set by the tool are read back
// through the library and the other way round, so both must agree on root, path and case. The key
// path carries its own single quotes because it is pasted into command lines, where bare
// backslashes would be lost.
constexpr const char *kServer = "'HKLM\\Software\\Vostra\\KVServer'";

TEST_F(RegistryTest, ToolSetsAndGetsEveryKindOfValue) {
    // Text is shown as it is, numbers and binary as hex bytes in stored order: 0x10 becomes 10 00
    // 00 00, lowest byte first. A multi_sz takes and shows one string a line.
    const struct {
        const char *type, *value, *shown;
    } rows[] = {
        {"sz",
         "/srv/gr\xC3\xBC\xC3\x9F"
         "e",
         "/srv/gr\xC3\xBC\xC3\x9F"
         "e\n"},
        {"expand_sz", "%HOME%", "%HOME%\n"},
        {"multi_sz", "one\ntwo", "one\ntwo\n"},
        {"dword", "0x10", "10 00 00 00\n"},
        {"qword", "1", "01 00 00 00 00 00 00 00\n"},
        {"binary", "00ff", "00 ff\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        // Each round overwrites V with another type, and the get below asks for "v".
        auto set = run_tool(std::string("registry set -t ") + row.type + " " + kServer + " V " +
                            quote(row.value));
        EXPECT_EQ(set.status, 0) << set.err;
        auto get = run_tool(std::string("registry get ") + kServer + " v");
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out, row.shown);
    }
}

TEST_F(RegistryTest, ToolAndLibrarySeeTheSameStore) {
    ASSERT_EQ(regcfgcreatekey("Ports"), 1);
    ASSERT_EQ(regcfgsetstring("Ports", "Base", "4000"), 1);
    // Without a root the path means HKLM, where the library keeps its keys.
    auto get = run_tool("registry get 'Software\\Vostra\\KVServer\\ports' BASE");
    EXPECT_EQ(get.out, "4000\n");
    ASSERT_EQ(run_tool(std::string("registry set ") + kServer + " Home /srv").status, 0);
    char out[512];
    // A null section reads from the server key itself, where the tool wrote Home.
    ASSERT_EQ(regcfggetstring(nullptr, "Home", out), 1);
    EXPECT_STREQ(out, "/srv");

    auto list = run_tool(std::string("registry list ") + kServer);
    EXPECT_EQ(list.status, 0) << list.err;
    // Subkeys come first, marked by a backslash, then values. The stored terminator is shown as \0
    // here, while get leaves it out.
    EXPECT_EQ(list.out, "Ports\\\nHome\tREG_SZ\t/srv\\0\n");

    // Unlike RegDeleteKeyA, which refuses a key that has subkeys.
    EXPECT_EQ(run_tool("registry delete 'Software\\Vostra'").status, 0) << "with its subkeys";
    EXPECT_EQ(regcfggetstring("Ports", "Base", out), 0);
}

TEST_F(RegistryTest, ToolReportsFailuresAndUsage) {
    // The key must exist so that the first row fails on the value and not on the key.
    create("Software\\Vostra\\KVServer");
    // Status 1 is a failed lookup, with the store's path in the message; status 2 is a wrong
    // command line, with a pointer to the help.
    const struct {
        std::string args;
        int status;
        std::string err;
    } rows[] = {
        {std::string("registry get ") + kServer + " Missing", 1,
         "mbkit registry: " + store_ +
             ": HKLM\\Software\\Vostra\\KVServer value 'Missing': not "
             "found\n"},
        {"registry list 'HKCU\\Nothing'", 1,
         "mbkit registry: " + store_ + ": HKCU\\Nothing: not found\n"},
        {"registry set K N", 2,
         "mbkit registry: missing operands for set\n"
         "Try 'mbkit registry --help'.\n"},
        {"registry set -t dword K N twelve", 2,
         "mbkit registry: 'twelve' is not a dword\n"
         "Try 'mbkit registry --help'.\n"},
        {"registry rename K", 2,
         "mbkit registry: unknown action 'rename'\n"
         "Try 'mbkit registry --help'.\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.args);
        auto run = run_tool(row.args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.err, row.err);
    }
}

TEST_F(RegistryTest, ToolStoreOptionAndOutputFile) {
    const std::string other = dir_.file("other.db");
    // The option is accepted before the action here, and after it with an equals sign below.
    ASSERT_EQ(run_tool("registry --store " + quote(other) + " set K N elsewhere").status, 0);
    EXPECT_EQ(run_tool("registry get K N").status, 1) << "the default store is another one";
    const std::string out = dir_.file("value.txt");
    auto get = run_tool("registry get --store=" + quote(other) + " -o " + quote(out) + " K N");
    EXPECT_EQ(get.status, 0) << get.err;
    // With -o the value goes to the file, newline included, and standard output stays empty.
    EXPECT_EQ(get.out, "");
    EXPECT_EQ(read_file(out), "elsewhere\n");
}

}  // namespace
