// System information and host lookups on POSIX: names against gethostname
// and getpwuid, the version record against uname, debug output, and host
// lookups of localhost and 127.0.0.1 only (the machines have no network);
// failures come from seam fakes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <syslog.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "frame/posix/hosts.h"
#include "frame/winsvc.h"
#include "mbkit/osthread.h"
#include "support/scoped_env.h"

namespace {

namespace win = mbkit::win;

// Builds the computer name the tests expect, straight from gethostname, as a second source to hold
// the seam's answer against. The tests below work the same way where they can: the user name is
// compared with getpwuid and the version with uname. Where the real system gives no steady answer
// or no failure, a ScopedService replaces one entry for the length of a scope, and the fakes pass
// what they saw through globals. Buffers are filled with a known byte before calls that must fail,
// so that stray writes show.
std::string expected_computer_name() {
    char host[256] = {};
    // The array starts zeroed and its last byte is withheld from the call, so the name is
    // terminated even if gethostname cuts it.
    gethostname(host, sizeof host - 1);
    // A host name with a domain counts up to its first dot; strcspn gives the whole length if
    // there is none.
    std::string name(host, std::strcspn(host, "."));
    name = name.substr(0, MAX_COMPUTERNAME_LENGTH);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char &c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

TEST(SystemNames, ComputerNameSizesAsWindows) {
    mbkit::test::ScopedEnv acp("MBKIT_ACP", "65001");
    std::string want = expected_computer_name();
    char buf[64];
    DWORD size = sizeof buf;
    ASSERT_TRUE(win::GetComputerNameA(buf, &size));
    EXPECT_EQ(std::string(buf), want);
    EXPECT_EQ(size, want.size()) << "characters without the terminator";
    // Room for the characters but not for the NUL, the largest size that must still fail.
    size = static_cast<DWORD>(want.size());  // one short
    std::memset(buf, 'x', sizeof buf);
    EXPECT_FALSE(win::GetComputerNameA(buf, &size));
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_BUFFER_OVERFLOW});
    // On failure the size includes the terminator, on success it does not: for a name of 5
    // characters it is 6 here and 5 above.
    EXPECT_EQ(size, want.size() + 1);
    EXPECT_EQ(buf[0], 'x') << "untouched on failure";
    WCHAR wbuf[64];
    size = 64;
    ASSERT_TRUE(win::GetComputerNameW(wbuf, &size));
    EXPECT_EQ(std::u16string(wbuf), std::u16string(want.begin(), want.end()));
}

TEST(SystemNames, UserNameOfTheEffectiveUser) {
    mbkit::test::ScopedEnv acp("MBKIT_ACP", "65001");
    passwd *pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    // getpwuid returns static storage that a later call may overwrite, so the name is copied
    // before the seam is asked.
    std::string want = pw->pw_name;
    char buf[256];
    DWORD size = sizeof buf;
    ASSERT_TRUE(win::GetUserNameA(buf, &size));
    EXPECT_EQ(std::string(buf), want);
    EXPECT_EQ(size, want.size() + 1) << "with the terminator";
    // One byte holds just the NUL, too little for any user name that is not empty.
    size = 1;
    EXPECT_FALSE(win::GetUserNameA(buf, &size));
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    EXPECT_EQ(size, want.size() + 1);
}

TEST(SystemVersion, FieldsFromUnameAndRecordSizes) {
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    unsigned major = 0, minor = 0, build = 0;
    // Parsing stops at the first part that does not match, and fields not reached stay 0: a
    // release 6.1.0-13 gives 6, 1 and 0.
    std::sscanf(u.release, "%u.%u.%u", &major, &minor, &build);
    OSVERSIONINFOEXA ex{};
    ex.dwOSVersionInfoSize = sizeof ex;
    // The size field, set before the call, tells the routine that the larger record stands behind
    // the base pointer.
    ASSERT_TRUE(win::GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
    EXPECT_EQ(ex.dwPlatformId, DWORD{VER_PLATFORM_WIN32_NT});
    EXPECT_EQ(ex.dwMajorVersion, major);
    EXPECT_EQ(ex.dwMinorVersion, minor);
    EXPECT_EQ(ex.dwBuildNumber, build);
    EXPECT_EQ(std::string(ex.szCSDVersion), std::string(u.sysname) + " " + u.release);
    OSVERSIONINFOW w{};
    w.dwOSVersionInfoSize = sizeof w;
    ASSERT_TRUE(win::GetVersionExW(&w));
    EXPECT_EQ(w.dwMajorVersion, major);
    // The narrow record has 5 DWORDs and 128 characters, 20 + 128 = 148 bytes, so 147 is one
    // short. The wide record's size, 20 + 256 = 276, must be refused by the narrow call.
    for (DWORD bad : {0u, 147u, 276u, 1000u}) {
        OSVERSIONINFOA a{};
        a.dwOSVersionInfoSize = bad;
        EXPECT_FALSE(win::GetVersionExA(&a)) << bad;
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    }
}

// Stands in for MultiByteToWideChar when memory runs out: 0 is its failure value, and the last
// error must travel up to the caller.
int conversion_fails(UINT, DWORD, LPCSTR, int, LPWSTR, int) {
    win::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
}

// A name or version text that cannot be converted (memory runs out) fails
// the call, never a success with an empty text; the caller's buffer stays
// as it was.
TEST(SystemNames, AFailedConversionFailsTheCall) {
    mbkit::test::ScopedEnv acp("MBKIT_ACP", "1252");
    win::ScopedService<int (*)(UINT, DWORD, LPCSTR, int, LPWSTR, int)> fail(
        &win::Services::MultiByteToWideChar, conversion_fails);
    struct Row {
        const char *call;
        // Captureless lambdas convert to this plain function pointer, which gives six calls with
        // different signatures one shape.
        BOOL (*run)(char *record);  // record: 1024 bytes filled with 'x'
    };
    const Row rows[] = {
        {"GetComputerNameA",
         [](char *b) {
             DWORD n = 64;
             // The name starts one DWORD into the record. The version calls need that DWORD for
             // their size field, so one comparison that skips it serves all rows.
             return win::GetComputerNameA(b + sizeof(DWORD), &n);
         }},
        {"GetComputerNameW",
         [](char *b) {
             DWORD n = 64;
             return win::GetComputerNameW(reinterpret_cast<WCHAR *>(b + sizeof(DWORD)), &n);
         }},
        {"GetUserNameA",
         [](char *b) {
             DWORD n = 64;
             return win::GetUserNameA(b + sizeof(DWORD), &n);
         }},
        {"GetUserNameW",
         [](char *b) {
             DWORD n = 64;
             return win::GetUserNameW(reinterpret_cast<WCHAR *>(b + sizeof(DWORD)), &n);
         }},
        {"GetVersionExA",
         [](char *b) {
             auto *info = reinterpret_cast<OSVERSIONINFOA *>(b);
             // The size has to be valid, or the call would fail on its size check before it
             // reaches the conversion.
             info->dwOSVersionInfoSize = sizeof *info;
             return win::GetVersionExA(info);
         }},
        {"GetVersionExW",
         [](char *b) {
             auto *info = reinterpret_cast<OSVERSIONINFOW *>(b);
             info->dwOSVersionInfoSize = sizeof *info;
             return win::GetVersionExW(info);
         }},
    };
    for (const Row &r : rows) {
        // The bytes are also used as version records, which need stricter alignment than char.
        alignas(8) char record[1024];
        std::memset(record, 'x', sizeof record);
        win::SetLastError(0);
        EXPECT_FALSE(r.run(record)) << r.call;
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY}) << r.call;
        EXPECT_EQ(std::string(record + sizeof(DWORD), sizeof record - sizeof(DWORD)),
                  std::string(sizeof record - sizeof(DWORD), 'x'))
            << r.call << ": the caller's buffer is untouched";
    }
}

// The service entry is a plain function pointer and carries no state, so the fake leaves its
// findings in globals.
std::string g_logged;
int g_priority = -1;
void record_syslog(int priority, const char *line) {
    g_priority = priority;
    // The text is copied, so the test does not depend on how long the caller's pointer stays
    // valid.
    g_logged = line;
}

TEST(DebugOutput, OneLineToTheSystemLogOrStandardError) {
    win::ScopedService<void (*)(int, const char *)> log(&win::Services::syslog_line, record_syslog);
    win::OutputDebugStringW(u"wide text\r\n");
    EXPECT_EQ(g_logged, "wide text");
    EXPECT_EQ(g_priority, LOG_DEBUG);
    mbkit::test::ScopedEnv env("MBKIT_DEBUG_OUTPUT", "stderr");
    // Emptied so that the last check can show that nothing went to the log while standard error
    // was chosen.
    g_logged.clear();
    testing::internal::CaptureStderr();
    // The inner line break becomes a blank and the closing one is not doubled, so one call gives
    // one line.
    win::OutputDebugStringA("two\nlines\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "two lines\n");
    EXPECT_EQ(g_logged, "");
}

TEST(HostLookup, LocalhostAndLoopbackOnly) {
    hostent record{};
    // A value the routine would not write itself, to show whether it touches error at all.
    int error = -1;
    hostent *h = osgethostbyname("localhost", &record, nullptr, 0, &error);
    ASSERT_EQ(h, &record);
    EXPECT_EQ(error, -1) << "not written on success";
    EXPECT_EQ(record.h_addrtype, AF_INET);
    EXPECT_EQ(record.h_length, 4);
    ASSERT_NE(record.h_addr_list[0], nullptr);
    EXPECT_STREQ(oshostaddress("localhost"), "127.0.0.1");
    EXPECT_STREQ(oshostaddress("127.0.0.1"), "127.0.0.1");

    in_addr loopback{};
    // The address is passed as its 4 raw bytes in network order, not as text.
    inet_pton(AF_INET, "127.0.0.1", &loopback);
    hostent *r = osgethostbyaddr(reinterpret_cast<const char *>(&loopback), 4, AF_INET, nullptr,
                                 nullptr, 0, &error);
    ASSERT_NE(r, nullptr);
    // Unlike osgethostbyname, the lookup by address writes 0 on success.
    EXPECT_EQ(error, 0);
    EXPECT_EQ(r->h_addrtype, AF_INET);
    EXPECT_EQ(std::memcmp(r->h_addr_list[0], &loopback, 4), 0);
}

TEST(HostLookup, ResultsArePerThread) {
    hostent mine{};
    int error = 0;
    ASSERT_NE(osgethostbyname("localhost", &mine, nullptr, 0, &error), nullptr);
    // The record holds just a pointer to the name, so the text is copied now to compare with what
    // that pointer shows later.
    std::string before = mine.h_name;
    std::thread other([] {
        in_addr loopback{};
        inet_pton(AF_INET, "127.0.0.1", &loopback);
        int e = 0;
        // Repeated so that these lookups are likely to overlap with those of the main thread
        // below.
        for (int i = 0; i < 50; ++i)
            osgethostbyaddr(reinterpret_cast<const char *>(&loopback), 4, AF_INET, nullptr, nullptr,
                            0, &e);
        hostent theirs{};
        EXPECT_NE(osgethostbyname("127.0.0.1", &theirs, nullptr, 0, &e), nullptr);
    });
    for (int i = 0; i < 50; ++i)
        EXPECT_STREQ(oshostaddress("localhost"), "127.0.0.1");
    // Joined first, so all of the other thread's lookups are done when our record is checked
    // again.
    other.join();
    EXPECT_EQ(std::string(mine.h_name), before) << "the other thread's lookups left ours alone";
}

hostent *no_host(const char *) {
    return nullptr;
}
int host_not_found() {
    return WSAHOST_NOT_FOUND;
}
hostent g_v6_record;
// Echoes the length and family it was given, so the test can see that both arrive unchanged. The
// record is global because the returned pointer must outlive the call.
hostent *v6_answer(const char *, int len, int type) {
    g_v6_record.h_addrtype = type;
    g_v6_record.h_length = len;
    return &g_v6_record;
}

TEST(HostLookup, FailuresAndArgumentChecks) {
    {
        win::ScopedService<hostent *(*)(const char *)> fake(&win::Services::gethostbyname, no_host);
        // The fake lookup returns just null; the reason is fetched separately through
        // WSAGetLastError, so both entries are replaced.
        win::ScopedService<int (*)()> err(&win::Services::WSAGetLastError, host_not_found);
        hostent record{};
        int error = 0;
        EXPECT_EQ(osgethostbyname("any", &record, nullptr, 0, &error), nullptr);
        EXPECT_EQ(error, WSAHOST_NOT_FOUND);
        // The error pointer may be null; the failure is then shown by the result alone.
        EXPECT_EQ(osgethostbyname("any", &record, nullptr, 0, nullptr), nullptr);
        EXPECT_EQ(oshostaddress("any"), nullptr);
    }
    int error = 0;
    hostent record{};
    // The name would resolve, so the error comes from the missing record.
    EXPECT_EQ(osgethostbyname("localhost", nullptr, nullptr, 0, &error), nullptr);
    EXPECT_EQ(error, WSAEFAULT);
    EXPECT_EQ(oshostaddress(nullptr), nullptr);
    char four[4] = {127, 0, 0, 1};
    // The length must fit the family, 4 for AF_INET and 16 for AF_INET6; the first two pairs swap
    // them, and the third has a fitting length but an unknown family.
    for (auto [len, type] : {std::pair{16, AF_INET}, std::pair{4, AF_INET6}, std::pair{4, 99}}) {
        EXPECT_EQ(osgethostbyaddr(four, len, type, &record, nullptr, 0, &error), nullptr);
        EXPECT_EQ(error, WSAEINVAL) << len << " " << type;
    }
    // The IPv6 pair is passed on (a fake answers: a real reverse lookup of
    // ::1 could leave the machine).
    win::ScopedService<hostent *(*)(const char *, int, int)> v6(&win::Services::gethostbyaddr,
                                                                v6_answer);
    char sixteen[16] = {};
    hostent *h = osgethostbyaddr(sixteen, 16, AF_INET6, nullptr, nullptr, 0, &error);
    // Without a record from the caller, the pointer from the service comes back as it is.
    ASSERT_EQ(h, &g_v6_record);
    EXPECT_EQ(h->h_addrtype, AF_INET6);
    EXPECT_EQ(error, 0);
}

TEST(HostLookup, ResolverErrorsAsWinsockCodes) {
    using win::posix::wsa_error_from_eai;
    // Codes are handed to the mapping directly, so no lookup has to fail for real; 0 stays 0,
    // which means no error on both sides.
    EXPECT_EQ(wsa_error_from_eai(0), 0);
    EXPECT_EQ(wsa_error_from_eai(EAI_NONAME), WSAHOST_NOT_FOUND);
    EXPECT_EQ(wsa_error_from_eai(EAI_AGAIN), WSATRY_AGAIN);
    EXPECT_EQ(wsa_error_from_eai(EAI_FAIL), WSANO_RECOVERY);
    EXPECT_EQ(wsa_error_from_eai(EAI_NODATA), WSANO_DATA);
}

}  // namespace
