// Processes on POSIX: command lines split by the Windows rules, real
// children started with CreateProcessA/W (this test program in a child mode,
// and /bin/sh with a script), their standard output captured through the
// startup record's handles, their exit codes, the PATH search.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/posix/command_line.h"
#include "frame/posix/handle_table.h"
#include "frame/winsvc.h"
#include "mbkit/companions.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
namespace win = mbkit::win;
using win::posix::split_command_line;

// Child mode: when MBKIT_TEST_CHILD is set, this program prints its
// arguments (one per line), its folder and its number of open descriptors,
// and exits with the status MBKIT_TEST_CHILD names, before any test runs.
int count_open_descriptors() {
    int n = 0;
    for (const auto &e : fs::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n - 1;  // the iterator's own descriptor
}

const bool g_child_mode = [] {
    const char *mode = std::getenv("MBKIT_TEST_CHILD");
    if (mode == nullptr) return false;
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    std::string arg;
    bool first = true;
    while (std::getline(cmdline, arg, '\0')) {
        if (!first) std::printf("arg:%s\n", arg.c_str());
        first = false;
    }
    cmdline.close();
    std::printf("cwd:%s\nfds:%d\n", fs::current_path().c_str(), count_open_descriptors());
    std::fflush(stdout);
    std::_Exit(std::atoi(mode));
}();

TEST(CommandLine, SplitsAsTheWindowsRuntime) {
    struct Row {
        const char *line;
        std::vector<std::string> args;
    } rows[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog   a\t b  ", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\x.exe\" arg", {"C:\\Program Files\\x.exe", "arg"}},
        {"\"pro\"g\" x", {"prog x"}},  // program name: quotes toggle, nothing else
        {"p\\\"q r", {"p\\q r"}},      // backslashes literal in the program name
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},          // 2n+1 backslashes: n and a quote
        {"prog a\\\\\\\\\"b c\"", {"prog", "a\\\\b c"}},  // 2n: n, and the quote toggles
        {"prog a\\b \\\\server\\share", {"prog", "a\\b", "\\\\server\\share"}},
        {"prog \"a\"\"b\"", {"prog", "a\"b"}},  // "" inside quotes: a quote
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog a\"b\"c", {"prog", "abc"}},
        {"prog \"abc", {"prog", "abc"}},
        {"", {}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(split_command_line(r.line), r.args) << r.line;
}

// A file handle of the handle table over a descriptor the test owns.
struct TestFile : win::posix::HandleObject {
    explicit TestFile(int fd) : fd_(fd) {}
    ~TestFile() override { close(fd_); }
    int descriptor() const override { return fd_; }
    int fd_;
};

class ChildProcess : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        dir_ = scratch_.path();
        out_path_ = dir_ + "/out.txt";
        int fd = open(out_path_.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        out_ =
            win::posix::handle_open(win::posix::HandleKind::File, std::make_shared<TestFile>(fd));
    }
    void TearDown() override { mbkit_CloseHandle(out_); }
    std::string output() const {
        std::ifstream in(out_path_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits for the child, returns its exit code, closes both handles.
    DWORD finish(PROCESS_INFORMATION &pi) {
        EXPECT_EQ(mbkit_WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
        DWORD code = 12345;
        EXPECT_TRUE(mbkit_GetExitCodeProcess(pi.hProcess, &code));
        EXPECT_TRUE(mbkit_CloseHandle(pi.hThread));
        EXPECT_TRUE(mbkit_CloseHandle(pi.hProcess));
        return code;
    }

    mbkit::test::ScratchDir scratch_;
    std::string dir_, out_path_;
    HANDLE out_ = nullptr;
};

TEST_F(ChildProcess, WideFormNonAsciiArgumentsFolderAndStdout) {
    std::string folder = dir_ + "/フォルダ é";
    fs::create_directory(folder);
    std::u16string wfolder;
    int n = win::MultiByteToWideChar(CP_UTF8, 0, folder.c_str(), -1, nullptr, 0);
    wfolder.assign(static_cast<std::size_t>(n), u'\0');
    win::MultiByteToWideChar(CP_UTF8, 0, folder.c_str(), -1, wfolder.data(), n);
    // The program's own path, not /proc/self/exe, which in the child names
    // whatever runs this program (memcheck under valgrind).
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::u16string app(self.size() + 1, u'\0');
    app.resize(static_cast<std::size_t>(win::MultiByteToWideChar(
                   CP_UTF8, 0, self.c_str(), -1, app.data(), static_cast<int>(app.size()))) -
               1);
    std::u16string cmd = u"child \"日本語 テキスト\" \U0001F600 a\\\\\"b\"";
    std::u16string env = u"MBKIT_TEST_CHILD=7";
    env.push_back(u'\0');
    env.push_back(u'\0');
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out_;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(win::CreateProcessW(app.c_str(), cmd.data(), nullptr, nullptr, FALSE,
                                    CREATE_UNICODE_ENVIRONMENT | CREATE_NEW_CONSOLE, env.data(),
                                    wfolder.c_str(), &si, &pi))
        << win::GetLastError();
    EXPECT_NE(pi.dwProcessId, 0u);
    EXPECT_EQ(pi.dwThreadId, pi.dwProcessId);
    EXPECT_EQ(finish(pi), 7u);
    EXPECT_EQ(output(),
              "arg:日本語 テキスト\narg:\U0001F600\narg:a\\b\ncwd:" + folder + "\nfds:3\n");
}

TEST_F(ChildProcess, NarrowFormShellScriptWaitsAndExitCodes) {
    mbkit::test::ScopedEnv acp("MBKIT_ACP", "65001");
    std::string script = dir_ + "/script.sh";
    std::ofstream(script) << "sleep 0.3\necho \"$1|$2|$(pwd)\"\nexit 3\n";
    std::string cmd = "sh \"" + script + "\" \"ä b\" c";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out_;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(win::CreateProcessA("/bin/sh", cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    dir_.c_str(), &si, &pi))
        << win::GetLastError();
    EXPECT_EQ(mbkit_WaitForSingleObject(pi.hProcess, 10), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(mbkit_GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, DWORD{STILL_ACTIVE});
    EXPECT_EQ(finish(pi), 3u);
    EXPECT_EQ(output(), "ä b|c|" + dir_ + "\n");
}

TEST_F(ChildProcess, FirstArgumentSearchedOnPathOnly) {
    // An executable of that name in the current folder is never run.
    std::string probe = dir_ + "/mbkit-probe-cmd";
    std::ofstream(probe) << "#!/bin/sh\nexit 9\n";
    chmod(probe.c_str(), 0755);
    fs::path saved = fs::current_path();
    fs::current_path(dir_);
    PROCESS_INFORMATION pi{};
    char not_on_path[] = "mbkit-probe-cmd";
    win::SetLastError(0);
    EXPECT_FALSE(win::CreateProcessA(nullptr, not_on_path, nullptr, nullptr, FALSE, 0, nullptr,
                                     nullptr, nullptr, &pi));
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
    // A relative application name is taken against the caller's folder, before the child's
    // folder applies.
    char probe_line[] = "probe";
    ASSERT_TRUE(win::CreateProcessA("./mbkit-probe-cmd", probe_line, nullptr, nullptr, FALSE, 0,
                                    nullptr, "/", nullptr, &pi));
    EXPECT_EQ(finish(pi), 9u);
    fs::current_path(saved);
    char on_path[] = "sh -c \"exit 4\"";
    ASSERT_TRUE(win::CreateProcessA(nullptr, on_path, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    nullptr, &pi));
    EXPECT_EQ(finish(pi), 4u);
}

TEST(ProcessHandles, WrongKindsAndClosedChildren) {
    DWORD code = 0;
    EXPECT_EQ(mbkit_WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_FALSE(mbkit_GetExitCodeProcess(INVALID_HANDLE_VALUE, &code));
    // Closing a running child's handles leaves it to be reaped later.
    char line[] = "sh -c \"sleep 0.1\"";
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(win::CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    nullptr, &pi));
    EXPECT_TRUE(mbkit_CloseHandle(pi.hThread));
    EXPECT_TRUE(mbkit_CloseHandle(pi.hProcess));
    EXPECT_FALSE(mbkit_CloseHandle(pi.hProcess));
}

}  // namespace
