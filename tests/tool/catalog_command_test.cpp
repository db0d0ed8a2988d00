// mbkit catalog: a message of the catalog in force, with the language and
// the catalog name chosen on the command line.
#include <gtest/gtest.h>

#include <string>

#include "run_tool.h"
#include "support/scoped_env.h"
#include "support/test_modules.h"

namespace {

using mbkit::test::run_tool;
using mbkit::test::ScopedEnv;
using mbkit::test::ScratchFolder;

class CatalogCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp returns from it at once and keeps the test body from running, so no
        // test goes on without the module.
        if (!MBKIT_HAVE_TEST_MODULES) GTEST_SKIP() << "no test modules built";
        // Only a German catalog: found through --language de, or not at all.
        folder_.copy_module("catalog64.dll", "kvcatalog_de_W.dll");
        // The profile path names a file that these tests never create, and 0x409 is US English, so
        // without --language the German module does not match.
        env_.set("MBKIT_MODULE_PATH", folder_.path().c_str())
            .set("MBKIT_PROFILE", folder_.file("absent.ini").c_str())
            .set("MBKIT_LANGID", "0x409");
    }
    ScratchFolder folder_;
    ScopedEnv env_;
};

TEST_F(CatalogCommand, PrintsTheMessageOfTheLanguagesCatalog) {
    auto run = run_tool("catalog --language de 1 5");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "NineChars\n");
    run = run_tool("catalog -l de 2 1");
    EXPECT_EQ(run.out, "Grüße ohne Zeilenende\n");

    std::string file = folder_.file("out.txt");
    run = run_tool("catalog -l de -o " + mbkit::test::quote(file) + " 1 5");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(mbkit::test::read_bytes(file), "NineChars\n");
}

TEST_F(CatalogCommand, MissingCatalogsAndMessages) {
    auto run = run_tool("catalog 1 5");
    EXPECT_EQ(run.status, 1);
    // rfind with start 0 can match only at the front, so this checks how the message begins.
    EXPECT_EQ(run.err.rfind("mbkit catalog: kvsystem.cat: no catalog module found", 0), 0u)
        << run.err;
    run = run_tool("catalog --name other.cat --language de 1 5");
    EXPECT_EQ(run.status, 1) << "another family's catalog";
    EXPECT_NE(run.err.find("other.cat"), std::string::npos);
    // This time the catalog itself is found and only the message is absent, which has an error
    // text of its own.
    run = run_tool("catalog -l de 3 3");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mbkit catalog: kvsystem.cat: no message 3 3 in the catalog\n");
    run = run_tool("catalog -l ../de 1 5");
    EXPECT_EQ(run.status, 1) << "a language code is never a path";
}

TEST_F(CatalogCommand, UsageErrors) {
    // Status 2 marks a bad command line, status 1 a lookup that failed: 3 3 above is well formed
    // but absent, while 70000 is refused as an argument.
    for (const char *args :
         {"catalog 1", "catalog x 5", "catalog 1 5 6", "catalog --bogus 1 5", "catalog 1 70000"}) {
        SCOPED_TRACE(args);
        auto run = run_tool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("mbkit catalog: ", 0), 0u) << run.err;
    }
    auto run = run_tool("catalog --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: mbkit catalog"), std::string::npos);
}

}  // namespace
