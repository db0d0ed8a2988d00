// The seam's families: defaults of services the POSIX layer lacks fail with
// their routine's failure value, the typed handle table tells kinds and stale
// values apart, and the companions reach the seam.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "frame/posix/handle_table.h"
#include "frame/winsvc.h"
#include "mbkit/companions.h"

namespace {

namespace win = mbkit::win;
using win::posix::HandleKind;
using win::posix::HandleObject;

// Counts how often objects owned by the handle table are destroyed, which is how the handle tests
// see that a close really released its object. The tests open handles of several kinds, close them
// through the companion functions, and check that wrong kinds, stale values and foreign values are
// refused, also with several threads at work. The other tests check the failure values of services
// without a POSIX counterpart, the last error shared between companions and seam, and the message
// box written to standard error.
struct Counted : HandleObject {
    explicit Counted(int *closes) : closes_(closes) {}
    ~Counted() override { ++*closes_; }
    int *closes_;
};

TEST(SeamDefaults, FailWithTheRoutinesFailureValue) {
    // Services with no POSIX counterpart: the SDK failure value and 120.
    win::SetLastError(0);
    EXPECT_EQ(win::CreateNamedPipeA("\\\\.\\pipe\\x", 0, 0, 1, 0, 0, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_CALL_NOT_IMPLEMENTED});
    win::SetLastError(0);
    EXPECT_EQ(win::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT), nullptr);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_CALL_NOT_IMPLEMENTED});
    win::SetLastError(0);
    // A recognisable value that is not null, so that a call which clears the token on failure is
    // noticed.
    HANDLE token = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(win::LogonUserA("u", "d", "p", LOGON32_LOGON_NETWORK, 0, &token), FALSE);
    EXPECT_EQ(token, reinterpret_cast<HANDLE>(1)) << "nothing written on failure";
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_CALL_NOT_IMPLEMENTED});
}

TEST(SeamHandles, KindsGenerationsAndClosing) {
    int closes = 0;
    // The test keeps no reference of its own, so closes goes up when the table drops the object.
    void *file = win::posix::handle_open(HandleKind::File, std::make_shared<Counted>(&closes));
    void *key = win::posix::handle_open(HandleKind::Key, std::make_shared<Counted>(&closes));
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_NE(file, key);
    EXPECT_EQ(win::posix::handle_kind(file), HandleKind::File);
    EXPECT_EQ(win::posix::handle_get(file, HandleKind::Key), nullptr) << "wrong kind";

    // A key is not closed by CloseHandle; a file is, once.
    win::SetLastError(0);
    EXPECT_EQ(mbkit_CloseHandle(key), FALSE);
    EXPECT_EQ(mbkit_GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_EQ(mbkit_CloseHandle(file), TRUE);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(mbkit_CloseHandle(file), FALSE) << "a closed value is stale";
    // The refused CloseHandle above left the key open, so its own close routine still succeeds,
    // and only the second attempt finds a stale value.
    EXPECT_EQ(mbkit_RegCloseKey(static_cast<HKEY>(key)), ERROR_SUCCESS);
    EXPECT_EQ(mbkit_RegCloseKey(static_cast<HKEY>(key)), ERROR_INVALID_HANDLE);
    // A predefined root key can be closed with success, but no table object stands behind it, so
    // the count below stays at 2.
    EXPECT_EQ(mbkit_RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_EQ(closes, 2);

    // Foreign values.
    for (void *v : {static_cast<void *>(nullptr), static_cast<void *>(INVALID_HANDLE_VALUE),
                    static_cast<void *>(HKEY_CURRENT_USER), static_cast<void *>(&closes)})
        EXPECT_EQ(win::posix::handle_kind(v), HandleKind{});
    // FindClose must refuse a null handle too, with FALSE.
    EXPECT_EQ(mbkit_FindClose(nullptr), FALSE);
}

TEST(SeamHandles, ClosedValuesAreNotHandedOutAgainAtOnce) {
    int closes = 0;
    std::set<void *> seen;
    for (int i = 0; i < 200; ++i) {
        void *h = win::posix::handle_open(HandleKind::Find, std::make_shared<Counted>(&closes));
        // insert reports false in second when the value is already in the set, that is, when an
        // earlier handle came back within these 200 rounds.
        EXPECT_TRUE(seen.insert(h).second) << "value " << h << " came back";
        EXPECT_EQ(mbkit_FindClose(h), TRUE);
    }
    EXPECT_EQ(closes, 200);
}

TEST(SeamHandles, ConcurrentOpenAndClose) {
    // One counter for each thread, so the plain increments in the destructor do not race with each
    // other.
    int closes[8] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&closes, t] {
            for (int i = 0; i < 2000; ++i) {
                void *h = win::posix::handle_open(HandleKind::Module,
                                                  std::make_shared<Counted>(&closes[t]));
                // A failed lookup ends this thread's loop early, which leaves its counter short of
                // 2000 for the check after the joins.
                if (win::posix::handle_get(h, HandleKind::Module) == nullptr) return;
                mbkit_FreeLibrary(reinterpret_cast<HMODULE>(h));
            }
        });
    // The counters may be read only after the joins, once no thread writes them.
    for (auto &th : threads)
        th.join();
    for (int c : closes)
        EXPECT_EQ(c, 2000);
}

TEST(SeamCompanions, LastErrorAndLocalFree) {
    mbkit_SetLastError(1234);
    EXPECT_EQ(win::GetLastError(), 1234u);
    // LocalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(mbkit_LocalFree(win::LocalAlloc(LPTR, 16)), nullptr);
}

UINT utf8_acp() {
    return CP_UTF8;
}

TEST(SeamMessageBox, OneLineOnStandardError) {
    // With the code page faked as UTF-8, the bytes \xC3\xA9 are valid narrow text and must come
    // out unchanged.
    win::ScopedService acp(&win::Services::GetACP, utf8_acp);
    testing::internal::CaptureStderr();
    int answer = win::MessageBoxA(nullptr, "the text \xC3\xA9", "Caption", MB_OK);
    std::string line = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(line, "Caption: the text \xC3\xA9\n");
}

}  // namespace
