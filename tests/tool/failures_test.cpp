// Failures are failures: write errors of every command, a file-size limit,
// a damaged blob over an existing OUT, an OUT the user may not write.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "run_tool.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MBKIT_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The __has_feature test sits in an #if of its own, because a preprocessor without that macro
// could not parse the call even behind a defined() check on the same line.
#define MBKIT_TEST_SANITIZED 1
#endif
#endif

namespace {

using mbkit::test::quote;
using mbkit::test::read_file;
using mbkit::test::run_tool;
using mbkit::test::ScratchDir;

// Runs "mbkit ARGS <INPUT >/dev/full"; returns the exit status and the
// messages.
int run_into_full_device(const std::string &args, std::string &err,
                         const std::string &input = "/dev/null") {
    ScratchDir dir;
    // Writes to /dev/full fail with "No space left on device". args goes into the shell command as
    // it is, so callers quote their own paths.
    std::string cmd = quote(MBKIT_TOOL_PATH) + " " + args + " <" + quote(input) + " >/dev/full 2>" +
                      quote(dir.file("err"));
    int rc = std::system(cmd.c_str());
    // The messages have to be read before the return, while dir and the file in it still exist.
    err = read_file(dir.file("err"));
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(ToolFailures, WriteErrorsOfStandardOutputExitOne) {
    ScratchDir dir;
    std::string store = quote(dir.file("registry.db"));
    std::string definitions = dir.write("definitions", "[Server]\nName=other\n");
    // Gives the store a value, so that the get and list commands below have something to print; a
    // command that writes nothing would not meet the full device.
    ASSERT_EQ(run_tool("registry --store " + store + " set 'HKCU\\Software' name value").status, 0);
    for (const std::string &args : std::vector<std::string>{
             "codesets", "convert --list", "convert --help", "--help", "detect --help",
             "mime --help", "blob --help", "registry --help", "catalog --help", "defrename --help",
             "--version", "convert -f ascii -t utf8 /etc/hostname", "defrename - SERVER",
             "blob compress - -", "registry --store " + store + " get 'HKCU\\Software' name",
             "registry --store " + store + " list 'HKCU\\Software'"}) {
        std::string err;
        // The definitions file is standard input for every command, but matters only to those that
        // read "-". It does not contain SERVER as a name to rename, and defrename writes unchanged
        // text too, so that command still reaches the failing write.
        EXPECT_EQ(run_into_full_device(args, err, definitions), 1) << args;
        // One message, in the tool's form, however many layers saw the error.
        std::size_t at = err.find(": standard output: No space left on device\n");
        EXPECT_NE(at, std::string::npos) << args << ": " << err;
        EXPECT_EQ(err.rfind("mbkit", 0), 0u) << args << ": " << err;
        // The first newline is also the last character, so the output is exactly one line.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << args << ": " << err;
    }
}

TEST(ToolFailures, VersionNamesTheRelease) {
    auto run = run_tool("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("mbkit ", 0), 0u);
    // Only the presence of a dot is checked, not the number, so a new release does not break the
    // test.
    EXPECT_NE(run.out.find('.'), std::string::npos) << run.out;
}

// Under a file-size limit the write fails; the temporary file goes with it.
TEST(ToolFailures, FileSizeLimitFailsTheWriteAndLeavesNoFile) {
    ScratchDir dir;
    // At 200000 bytes the output is far above the limit of 16 blocks, whether the shell counts
    // blocks of 512 or 1024 bytes.
    std::string in = dir.write("in", std::string(200000, 'a'));
    std::string out = dir.file("out");
    // The limit applies to a subshell around the tool only.
    std::string cmd = "(ulimit -f 16; " + quote(MBKIT_TOOL_PATH) + " convert -f ascii -t utf8 -o " +
                      quote(out) + " " + quote(in) + " 2>" + quote(dir.file("err")) + ")";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    // Going over the limit also raises SIGXFSZ, which kills a process by default. Status 1 shows
    // that the tool outlived the signal and reported the failed write itself.
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_NE(read_file(dir.file("err")).find("File too large"), std::string::npos)
        << read_file(dir.file("err"));
    // The output file did not exist before, so a failed run must not leave a partial one under its
    // name.
    EXPECT_NE(access(out.c_str(), F_OK), 0);
    EXPECT_EQ(dir.entries(), 2) << "only the input and the message file";
}

TEST(ToolFailures, DamagedBlobLeavesAnExistingOutAsItWas) {
    ScratchDir dir;
    std::string text(150000, 'x');
    for (std::size_t i = 0; i < text.size(); i += 7)
        text[i] = static_cast<char>('a' + i % 26);
    std::string in = dir.write("in", text), blob = dir.file("blob"), out = dir.write("out", "old");
    ASSERT_EQ(run_tool("blob compress " + quote(in) + " " + quote(blob)).status, 0);
    struct stat st {};
    ASSERT_EQ(stat(blob.c_str(), &st), 0);
    // Half of the blob is cut off and the rest stays unchanged, so the damage is missing data, not
    // altered bytes.
    ASSERT_EQ(truncate(blob.c_str(), st.st_size / 2), 0);
    auto run = run_tool("blob decompress " + quote(blob) + " " + quote(out));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("mbkit blob: " + blob + ": damaged blob", 0), 0u) << run.err;
    EXPECT_EQ(read_file(out), "old");
    // Input, blob and output make three; a temporary file left by the failed run would be a
    // fourth.
    EXPECT_EQ(dir.entries(), 3);
    // The same two commands with a whole blob must replace both existing files, which shows that
    // the refusal above came from the damage and not from OUT being there.
    ASSERT_EQ(run_tool("blob compress " + quote(in) + " " + quote(blob)).status, 0);
    ASSERT_EQ(run_tool("blob decompress " + quote(blob) + " " + quote(out)).status, 0);
    // EXPECT_TRUE keeps a mismatch from printing both 150000-byte strings.
    EXPECT_TRUE(read_file(out) == text);
}

// Under an address-space limit the tool's allocation fails: a message and
// exit 1, no abort. (Sanitizer runtimes reserve more than the limit.)
TEST(ToolFailures, OutOfMemoryIsAMessage) {
#if defined(MBKIT_TEST_SANITIZED)
    GTEST_SKIP() << "the sanitizer runtime needs more address space than the limit";
#else
    ScratchDir dir;
    // The limit is 120000 KiB, about 123 million bytes, and the input is 200 million bytes without
    // a newline, so neither the whole text nor its single line fits. head and tr run outside the
    // limited subshell, whose status is that of the pipeline.
    std::string cmd = "head -c 200000000 /dev/zero | tr '\\0' a | (ulimit -v 120000; " +
                      quote(MBKIT_TOOL_PATH) + " mime decode >/dev/null 2>" +
                      quote(dir.file("err")) + ")";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_EQ(read_file(dir.file("err")), "mbkit: out of memory\n");
#endif
}

// Runs the tool as uid/gid 65534 when the test runs as root (root passes
// every permission check), else as the current user.
int run_unprivileged(const std::vector<std::string> &args) {
    pid_t pid = fork();
    if (pid == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups or gid. Status 99 marks a failure here and 98 a failed execv, so neither can pass
        // for the tool's own 1.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 2);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(MBKIT_TOOL_PATH));
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        // execv finds the end of the arguments by this null pointer. The other entries point into
        // args, which stays alive until the exec.
        argv.push_back(nullptr);
        execv(MBKIT_TOOL_PATH, argv.data());
        _exit(98);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ToolFailures, OutputRefusesATargetTheUserCannotWrite) {
    ScratchDir dir;
    chmod(dir.path().c_str(), 0777);  // the folder would let a rename through
    std::string in = dir.write("in", "abc\n");
    std::string out = dir.write("out", "read-only\n");
    // The other user must be able to read the input; otherwise the run would fail with 1 for that
    // reason and say nothing about the output.
    chmod(in.c_str(), 0644);
    // No write bit even for the owner, because without root the tool runs as the very user who
    // owns the file.
    chmod(out.c_str(), 0444);
    EXPECT_EQ(run_unprivileged({"convert", "-f", "ascii", "-t", "utf8", "-o", out, in}), 1);
    EXPECT_EQ(read_file(out), "read-only\n");
    std::string blob = dir.file("blob");
    ASSERT_EQ(run_tool("blob compress " + quote(in) + " " + quote(blob)).status, 0);
    chmod(blob.c_str(), 0644);
    EXPECT_EQ(run_unprivileged({"blob", "decompress", blob, out}), 1);
    EXPECT_EQ(read_file(out), "read-only\n");
    // Only in, out and blob remain, so the refused runs left no temporary file in a folder where
    // they could have created one.
    EXPECT_EQ(dir.entries(), 3);
}

}  // namespace
