// The `mbkit blob` command: round trips through files and pipes, exit
// statuses, and messages that name the file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "blob_files.h"

namespace {

using mbkit::test::Bytes;
using mbkit::test::TempFile;

struct ToolRun {
    int status = -1;
    std::string err;
};

// Runs `mbkit blob ARGS` through the shell, capturing standard error.
ToolRun blob(const std::string &args) {
    TempFile err;
    std::string cmd = MBKIT_TOOL_PATH;
    // The redirection comes after args, so when args holds a pipeline it covers the last command
    // alone, and the status is that command's too.
    cmd.append(" blob ").append(args).append(" 2>'").append(err.path()).append("'");
    const int status = std::system(cmd.c_str());
    ToolRun r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const Bytes e = err.content();
    r.err.assign(e.begin(), e.end());
    return r;
}

// Adds quotes without escaping, so the path must not contain a single quote.
std::string q(const std::string &path) {
    return "'" + path + "'";
}

bool exists(const std::string &path) {
    return access(path.c_str(), F_OK) == 0;
}

// Members initialise in declaration order: text fills the input file, whose path then names the
// two outputs. The destructor body runs before in is removed, and std::remove on a file that was
// not created just fails.
class BlobTool : public ::testing::Test {
  protected:
    const Bytes text = mbkit::test::sample_text(300000);
    TempFile in{text};
    // Paths the command creates; removed afterwards.
    std::string blob_path = in.path() + ".blob", out_path = in.path() + ".out";
    ~BlobTool() override {
        std::remove(blob_path.c_str());
        std::remove(out_path.c_str());
    }
    Bytes read(const std::string &path) {
        TempFile holder;
        std::string cmd = "cat " + q(path) + " > " + q(holder.path());
        // EXPECT and not ASSERT, because a fatal assertion returns void and this method returns
        // Bytes.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return holder.content();
    }
};

TEST_F(BlobTool, RoundTripsThroughFilesAndPipes) {
    ASSERT_EQ(blob("compress -l 9 " + q(in.path()) + " " + q(blob_path)).status, 0);
    ASSERT_EQ(blob("decompress " + q(blob_path) + " " + q(out_path)).status, 0);
    EXPECT_EQ(read(out_path), text);
    // Without this, the piped run could pass on the first run's output.
    std::remove(out_path.c_str());

    const std::string piped =
        "- - < " + q(in.path()) + " | " MBKIT_TOOL_PATH " blob decompress - - > " + q(out_path);
    ASSERT_EQ(blob("compress " + piped).status, 0);
    EXPECT_EQ(read(out_path), text);
}

TEST_F(BlobTool, FailuresNameTheFileAndLeaveNoOutput) {
    // Not a blob.
    ToolRun r = blob("decompress " + q(in.path()) + " " + q(out_path));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(in.path() + ": not a compressed blob"), std::string::npos) << r.err;
    EXPECT_FALSE(exists(out_path));

    // A truncated blob.
    ASSERT_EQ(blob("compress " + q(in.path()) + " " + q(blob_path)).status, 0);
    // The first 5000 bytes keep the start of the blob intact, so it is recognised as one and fails
    // later as damaged, not as "not a compressed blob".
    ASSERT_EQ(truncate(blob_path.c_str(), 5000), 0);
    r = blob("decompress " + q(blob_path) + " " + q(out_path));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(blob_path), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("damaged blob"), std::string::npos) << r.err;
    EXPECT_FALSE(exists(out_path));

    r = blob("compress /nonexistent/input " + q(out_path));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/nonexistent/input: cannot open"), std::string::npos) << r.err;

    // Input and output are the same file; the command must fail without truncating it.
    r = blob("compress " + q(in.path()) + " " + q(in.path()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(read(in.path()), text);  // the input survives
}

// The message of each failure the blob functions report, naming input and
// output.
TEST_F(BlobTool, EachFailureHasItsMessage) {
    ASSERT_EQ(blob("compress " + q(in.path()) + " " + q(blob_path)).status, 0);
    Bytes longer = read(blob_path);
    longer[4] = static_cast<uint8_t>(longer[4] + 1);  // declares one byte more than it holds
    TempFile lying(longer);
    ToolRun r = blob("decompress " + q(lying.path()) + " " + q(out_path));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.err.find(lying.path() + ": damaged blob: it holds fewer bytes than its header declares"),
        std::string::npos)
        << r.err;
    EXPECT_FALSE(exists(out_path));

    // An output that cannot be written (a full device) is the file named.
    r = blob("compress " + q(in.path()) + " /dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/dev/full: cannot write: No space left on device"), std::string::npos)
        << r.err;

    r = blob("compress " + q(in.path()) + " /nonexistent/folder/out");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/nonexistent/folder/out: cannot create: "), std::string::npos) << r.err;
}

// With standard input closed, the input file is opened as descriptor 0,
// which the blob functions take for "none": the command moves it.
TEST_F(BlobTool, InputOpenedAsDescriptorZero) {
    ASSERT_EQ(blob("compress " + q(in.path()) + " " + q(blob_path) + " <&-").status, 0);
    ASSERT_EQ(blob("decompress " + q(blob_path) + " " + q(out_path) + " <&-").status, 0);
    EXPECT_EQ(read(out_path), text);
}

TEST_F(BlobTool, UsageAndHelp) {
    // Level 9 is accepted above; 0 and 10 are refused, as is -l with no value.
    for (const char *args : {"", "compress", "compress a", "pack a b", "compress -l 0 a b",
                             "compress -l 10 a b", "compress -x a b", "compress -l"}) {
        const ToolRun r = blob(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("mbkit blob"), std::string::npos) << args;
    }
    EXPECT_EQ(blob("--help > /dev/null").status, 0);
}

}  // namespace
