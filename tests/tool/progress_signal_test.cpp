// The convert command's progress bar on a terminal and its clean-up when it
// is interrupted: the tool runs as its own process, with standard error on a
// pseudo-terminal, or killed by a signal while it writes its output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tool/run_tool.h"

namespace {

using mbkit::test::read_file;
using mbkit::test::ScratchDir;

// Every byte the tool wrote to the terminal, and how it ended.
struct TerminalRun {
    std::string terminal;
    int status = -1;
};

// Runs "mbkit convert -f utf8 -t sjis -o OUT IN" with standard input, output
// and error on a pseudo-terminal.
TerminalRun convert_on_terminal(const std::string &in, const std::string &out) {
    TerminalRun run;
    int master = -1;
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 24;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return run;
    if (pid == 0) {
        execl(MBKIT_TOOL_PATH, "mbkit", "convert", "-f", "utf8", "-t", "sjis", "-o", out.c_str(),
              in.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) {
            run.terminal.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO once the tool has closed the terminal
        }
    }
    close(master);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

TEST(ToolProgress, DrawsABarOnATerminalAndClearsIt) {
    ScratchDir dir;
    const std::string text(9 << 20, 'a');  // above the 8 MiB threshold
    const std::string in = dir.write("big.txt", text);
    const TerminalRun run = convert_on_terminal(in, dir.file("out.txt"));
    ASSERT_EQ(run.status, 0) << run.terminal;
    EXPECT_NE(run.terminal.find("100%"), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find("[#"), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find("9.0 MiB"), std::string::npos) << run.terminal;
    // The last thing written returns to the line's start and erases it.
    const std::string clear = "\r\033[K";
    ASSERT_GE(run.terminal.size(), clear.size());
    EXPECT_EQ(run.terminal.substr(run.terminal.size() - clear.size()), clear);
    EXPECT_EQ(std::filesystem::file_size(dir.file("out.txt")), text.size());
}

TEST(ToolProgress, NoBarForSmallInputs) {
    ScratchDir dir;
    const std::string in = dir.write("small.txt", std::string(1000, 'a'));
    const TerminalRun run = convert_on_terminal(in, dir.file("out.txt"));
    ASSERT_EQ(run.status, 0) << run.terminal;
    EXPECT_EQ(run.terminal, "");
    EXPECT_EQ(read_file(dir.file("out.txt")), std::string(1000, 'a'));
}

// Whether dir holds a file whose name starts with prefix.
bool has_entry_starting(const ScratchDir &dir, const std::string &prefix) {
    for (const auto &e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

// A conversion reading from a pipe that stays open, interrupted while its
// temporary output exists: it dies by the signal, the temporary file goes
// and an existing output is left as it was.
TEST(ToolSignals, InterruptionRemovesTheTemporaryOutput) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        ScratchDir dir;
        const std::string out = dir.write("out.txt", "previous");
        int feed[2];
        ASSERT_EQ(pipe(feed), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(feed[0], STDIN_FILENO);
            close(feed[0]);
            close(feed[1]);
            execl(MBKIT_TOOL_PATH, "mbkit", "convert", "-f", "utf8", "-t", "sjis", "-o",
                  out.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        close(feed[0]);
        ASSERT_EQ(write(feed[1], "abc\n", 4), 4);
        // Wait (at most 20 s) for the temporary file beside the output.
        bool pending = false;
        for (int i = 0; i < 2000 && !pending; ++i) {
            pending = has_entry_starting(dir, ".out.txt.mbkit-");
            if (!pending) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(pending) << "signal " << sig;
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(feed[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
        EXPECT_FALSE(has_entry_starting(dir, ".out.txt.mbkit-")) << "signal " << sig;
        EXPECT_EQ(read_file(out), "previous") << "signal " << sig;
    }
}

}  // namespace
