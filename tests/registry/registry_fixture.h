// Test support for the registry: a store of each test's own (MBKIT_REGISTRY
// in a scratch folder), the ANSI code page set to UTF-8, small helpers over
// the seam's registry routines, and checks run as an unprivileged user.
#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/winsvc.h"
#include "support/scoped_env.h"
#include "tool/run_tool.h"

namespace mbkit::test {

namespace win = mbkit::win;

class RegistryTest : public ::testing::Test {
  protected:
    RegistryTest() { env_.set("MBKIT_REGISTRY", store_.c_str()).set("MBKIT_ACP", "65001"); }

    // A key created (all rights) below root; closed by the fixture.
    HKEY create(const char *path, HKEY root = HKEY_LOCAL_MACHINE) {
        HKEY key = nullptr;
        EXPECT_EQ(
            win::RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS)
            << path;
        keys_.push_back(key);
        return key;
    }
    // A key opened with rights, or null; closed by the fixture.
    HKEY open(const char *path, REGSAM rights, LSTATUS want = ERROR_SUCCESS,
              HKEY root = HKEY_LOCAL_MACHINE) {
        HKEY key = nullptr;
        EXPECT_EQ(win::RegOpenKeyExA(root, path, 0, rights, &key), want) << path;
        if (key != nullptr) keys_.push_back(key);
        return key;
    }
    ~RegistryTest() override {
        for (HKEY k : keys_)
            win::RegCloseKey(k);
    }

    ScratchDir dir_;
    std::string store_ = dir_.file("registry.db");
    ScopedEnv env_;
    std::vector<HKEY> keys_;
};

// UTF-16LE bytes of a text with its terminator, as the wide forms store it.
inline std::string wide_bytes(const std::u16string &text) {
    std::string out;
    for (char16_t u : text) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    out.append(2, '\0');
    return out;
}

inline constexpr uid_t kNobody = 65534;

// Runs check in a child process that first becomes uid/gid 65534 (when this
// process is root; otherwise as this user, whom file modes stop anyway).
// The check returns "" or a description of what was wrong.
inline std::string run_unprivileged(const std::function<std::string()> &check) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        std::string result;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            result = "cannot become uid 65534";
        else
            result = check();
        if (!result.empty() && ::write(fds[1], result.data(), result.size()) < 0) _exit(3);
        _exit(result.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child did not exit: " + text;
    if (WEXITSTATUS(status) != 0 && text.empty()) return "child failed";
    return text;
}

// Gives path (file or folder) to uid/gid 65534 with the mode (when root),
// or only sets the mode.
inline void hand_over(const std::string &path, unsigned mode) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// Collects failure descriptions inside a child's check.
struct Expect {
    std::string text;
    template <typename A, typename B>
    void eq(const char *what, const A &got, const B &want) {
        if (!(got == want))
            text += std::string(what) + ": got " + std::to_string(got) + ", want " +
                    std::to_string(want) + "\n";
    }
};

}  // namespace mbkit::test
