// The store shared between processes and threads: nothing lost, no error
// but the documented ones, and a writer that holds the store too long is an
// error code, never success.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "registry/registry_fixture.h"

namespace {

using mbkit::test::RegistryTest;
namespace win = mbkit::win;

// Each round is four calls: one write and three reads.
constexpr int kRounds = 500;

std::string value_name(int who, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "w%d-%d", who, i);
    return name;
}

// Writes kRounds values of its own, reads each back, looks for the other
// process's value of the same round and counts the key's values; returns the
// number of calls that failed (a value of the other process not written yet
// is the documented ERROR_FILE_NOT_FOUND).
int write_and_read(int who) {
    HKEY key = nullptr;
    if (win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 1;
    int failures = 0;
    for (int i = 0; i < kRounds; ++i) {
        std::string name = value_name(who, i);
        if (win::RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE *>(name.c_str()),
                                static_cast<DWORD>(name.size() + 1)) != ERROR_SUCCESS)
            ++failures;
        char back[32] = {};
        DWORD size = sizeof back;
        if (win::RegQueryValueExA(key, name.c_str(), nullptr, nullptr,
                                  reinterpret_cast<BYTE *>(back), &size) != ERROR_SUCCESS ||
            name != back)
            ++failures;
        size = sizeof back;
        LSTATUS other = win::RegQueryValueExA(key, value_name(1 - who, i).c_str(), nullptr, nullptr,
                                              reinterpret_cast<BYTE *>(back), &size);
        if (other != ERROR_SUCCESS && other != ERROR_FILE_NOT_FOUND) ++failures;
        DWORD values = 0;
        if (win::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  &values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            values < static_cast<DWORD>(i + 1))
            ++failures;
    }
    win::RegCloseKey(key);
    return failures;
}

int count_values() {
    HKEY key = nullptr;
    if (win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Shared", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return -1;
    DWORD values = 0;
    win::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                          nullptr, nullptr, nullptr, nullptr);
    win::RegCloseKey(key);
    return static_cast<int>(values);
}

TEST_F(RegistryTest, TwoProcessesWriteAndReadAtOnceAndLoseNothing) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(write_and_read(1) == 0 ? 0 : 1);
    const int failures = write_and_read(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process failed calls";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(count_values(), 2 * kRounds);
}

// A key handle names a key of a store, not a connection: one opened before
// fork() works in both processes afterwards, and each sees the other's
// writes.
TEST_F(RegistryTest, KeyHandlesOpenedBeforeForkWorkInBothProcesses) {
    HKEY key = create("Software\\Forked");
    ASSERT_EQ(win::RegSetValueExA(key, "parent", 0, REG_SZ, reinterpret_cast<const BYTE *>("p"), 2),
              ERROR_SUCCESS);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char back[8] = {};
        DWORD size = sizeof back;
        const bool read =
            win::RegQueryValueExA(key, "parent", nullptr, nullptr, reinterpret_cast<BYTE *>(back),
                                  &size) == ERROR_SUCCESS &&
            std::string(back) == "p";
        const bool wrote =
            win::RegSetValueExA(key, "child", 0, REG_SZ, reinterpret_cast<const BYTE *>("c"), 2) ==
            ERROR_SUCCESS;
        _exit(read && wrote ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's calls failed";
    char back[8] = {};
    DWORD size = sizeof back;
    EXPECT_EQ(win::RegQueryValueExA(key, "child", nullptr, nullptr, reinterpret_cast<BYTE *>(back),
                                    &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(back, "c");
}

// A child forked while another thread is inside a registry call inherits
// none of that call's locks on the store: its own calls succeed at once
// rather than waiting for locks that nobody in the child holds.
TEST_F(RegistryTest, ChildrenForkedDuringCallsOfAnotherThreadUseTheStore) {
    // A child waits for the busy thread's lock as any caller would (a loaded
    // machine may keep it a while); one stuck on an inherited lock is killed.
    env_.set("MBKIT_REGISTRY_TIMEOUT_MS", "5000");
    HKEY key = create("Software\\ForkDuringCalls");
    std::atomic<bool> stop{false};
    std::thread busy([&] {
        for (DWORD i = 0; !stop; ++i) {
            DWORD back = 0, size = sizeof back;
            win::RegSetValueExA(key, "busy", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&i),
                                sizeof i);
            win::RegQueryValueExA(key, "busy", nullptr, nullptr, reinterpret_cast<BYTE *>(&back),
                                  &size);
        }
    });
    int failed = 0;
    for (int n = 0; n < 20; ++n) {
        pid_t child = ::fork();
        if (child < 0) break;
        if (child == 0) {
            ::alarm(20);  // a child stuck on an inherited lock is killed, and counted
            DWORD data = static_cast<DWORD>(n), back = 0, size = sizeof back;
            const bool ok =
                win::RegSetValueExA(key, "child", 0, REG_DWORD,
                                    reinterpret_cast<const BYTE *>(&data),
                                    sizeof data) == ERROR_SUCCESS &&
                win::RegQueryValueExA(key, "child", nullptr, nullptr,
                                      reinterpret_cast<BYTE *>(&back), &size) == ERROR_SUCCESS &&
                back == data;
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
    }
    stop = true;
    busy.join();
    EXPECT_EQ(failed, 0) << "children whose registry calls failed";
}

TEST_F(RegistryTest, ThreadsShareTheStore) {
    constexpr int kThreads = 4;
    std::atomic<int> created{0}, failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Every thread creates the same key; exactly one makes it.
            HKEY key = nullptr;
            DWORD disposition = 0;
            if (win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Threads", 0, nullptr, 0,
                                     KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
                ++failures;
            if (disposition == REG_CREATED_NEW_KEY) ++created;
            for (int i = 0; i < 100; ++i) {
                std::string name = value_name(t, i);
                DWORD data = static_cast<DWORD>(t * 1000 + i), back = 0, size = sizeof back;
                if (win::RegSetValueExA(key, name.c_str(), 0, REG_DWORD,
                                        reinterpret_cast<const BYTE *>(&data),
                                        sizeof data) != ERROR_SUCCESS ||
                    win::RegQueryValueExA(key, name.c_str(), nullptr, nullptr,
                                          reinterpret_cast<BYTE *>(&back),
                                          &size) != ERROR_SUCCESS ||
                    back != data)
                    ++failures;
            }
            win::RegCloseKey(key);
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(created.load(), 1);
}

// A raw connection to the store holding a lock of the given strength.
class Locker {
  public:
    Locker(const std::string &path, const char *begin) {
        sqlite3_open(path.c_str(), &db_);
        ok_ = sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Locker() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

  private:
    sqlite3 *db_ = nullptr;
    bool ok_ = false;
};

TEST_F(RegistryTest, AWriterHoldingTheStoreTooLongIsALockViolation) {
    HKEY key = create("Software\\Locked");
    ASSERT_EQ(win::RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE *>("1"), 2),
              ERROR_SUCCESS);
    {
        // A pending writer (reserved lock) does not stop readers.
        Locker reserved(store_, "BEGIN IMMEDIATE");
        ASSERT_TRUE(reserved.ok());
        DWORD size = 0;
        EXPECT_EQ(win::RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    }
    // Waiting ends after MBKIT_REGISTRY_TIMEOUT_MS (shortened for the test).
    env_.set("MBKIT_REGISTRY_TIMEOUT_MS", "300");
    Locker exclusive(store_, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(exclusive.ok());
    EXPECT_EQ(win::RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE *>("2"), 2),
              ERROR_LOCK_VIOLATION);
    DWORD size = 0;
    EXPECT_EQ(win::RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size),
              ERROR_LOCK_VIOLATION);
}

}  // namespace
