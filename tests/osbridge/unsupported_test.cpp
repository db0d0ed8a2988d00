// The wrappers of routines without a POSIX counterpart (named kernel
// objects, GDI, the event log, the service manager, logons), through the
// real POSIX layer in both utf8 modes: each fails with its routine's failure
// value and ERROR_CALL_NOT_IMPLEMENTED, and writes nothing into the caller's
// buffers. None pretends success.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mbkit/mbkit.h"
#include "support/guards.h"

namespace {

using mbkit::test::Utf8ModeGuard;

// Caller storage a failed call must leave as it was.
struct Outputs {
    Outputs() {
        std::memset(record, 0x5A, sizeof record);
        std::memset(font, 0x5A, sizeof font);
    }
    bool untouched() const {
        for (unsigned char b : record)
            if (b != 0x5A) return false;
        for (unsigned char b : font)
            if (b != 0x5A) return false;
        return tag == 77 && needed == 78 && token == reinterpret_cast<HANDLE>(79);
    }
    alignas(8) unsigned char record[256];
    alignas(8) unsigned char font[sizeof(LOGFONTA)];
    DWORD tag = 77, needed = 78;
    HANDLE token = reinterpret_cast<HANDLE>(79);
};

struct Row {
    const char *wrapper;
    std::function<bool(Outputs &)> failed;  // the result is the routine's failure value
};

std::vector<Row> rows() {
    const auto null = [](const void *h) { return h == nullptr; };
    const auto sc = reinterpret_cast<SC_HANDLE>(0x40);
    return {
        {"u8OpenEvent", [=](Outputs &) { return null(u8OpenEvent(0, FALSE, "\xC3\xA9v")); }},
        {"u8CreateEvent",
         [=](Outputs &) { return null(u8CreateEvent(nullptr, TRUE, FALSE, "\xC3\xA9v")); }},
        {"u8CreateNamedPipe",
         [](Outputs &) {
             return u8CreateNamedPipe("\\\\.\\pipe\\p", 0, 0, 1, 0, 0, 0, nullptr) ==
                    INVALID_HANDLE_VALUE;
         }},
        {"u8WaitNamedPipe", [](Outputs &) { return !u8WaitNamedPipe("\\\\.\\pipe\\p", 10); }},
        {"u8CreateSemaphore",
         [=](Outputs &) { return null(u8CreateSemaphore(nullptr, 0, 1, "s")); }},
        {"u8OpenFileMapping", [=](Outputs &) { return null(u8OpenFileMapping(0, FALSE, "m")); }},
        {"u8CreateFileMapping",
         [=](Outputs &) {
             return null(u8CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, 0, 0, 16, "m"));
         }},
        {"u8CreateDC",
         [=](Outputs &) { return null(u8CreateDC("DISPLAY", nullptr, nullptr, nullptr)); }},
        {"u8GetObject",
         [](Outputs &o) {
             return u8GetObject(reinterpret_cast<HANDLE>(0x50), sizeof o.font, o.font) == 0;
         }},
        {"u8ReportEvent",
         [](Outputs &) {
             LPCSTR texts[] = {"\xE6\x97\xA5"};
             return !u8ReportEvent(reinterpret_cast<HANDLE>(0x60), EVENTLOG_ERROR_TYPE, 0, 1,
                                   nullptr, 1, 0, texts, nullptr);
         }},
        {"u8RegisterEventSource",
         [=](Outputs &) { return null(u8RegisterEventSource(nullptr, "src")); }},
        {"u8OpenEventLog", [=](Outputs &) { return null(u8OpenEventLog(nullptr, "src")); }},
        {"u8OpenSCManager",
         [=](Outputs &) { return null(u8OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)); }},
        {"u8OpenService",
         [=](Outputs &) { return null(u8OpenService(sc, "svc", SERVICE_ALL_ACCESS)); }},
        {"u8ChangeServiceConfig",
         [=](Outputs &o) {
             return !u8ChangeServiceConfig(sc, SERVICE_NO_CHANGE, SERVICE_NO_CHANGE,
                                           SERVICE_NO_CHANGE, "/bin/svc", "grp", &o.tag, "a\0b\0",
                                           "user", "secret", "Dienst");
         }},
        {"u8CreateService",
         [=](Outputs &o) {
             return null(u8CreateService(sc, "svc", "Dienst", SERVICE_ALL_ACCESS,
                                         SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START,
                                         SERVICE_ERROR_NORMAL, "/bin/svc", "grp", &o.tag, "a\0b\0",
                                         "user", "secret"));
         }},
        {"u8RegisterServiceCtrlHandler",
         [](Outputs &) { return u8RegisterServiceCtrlHandler("svc", nullptr) == 0; }},
        {"u8QueryServiceConfig",
         [=](Outputs &o) {
             return !u8QueryServiceConfig(sc, reinterpret_cast<LPQUERY_SERVICE_CONFIGA>(o.record),
                                          sizeof o.record, &o.needed);
         }},
        {"u8LogonUser",
         [](Outputs &o) {
             return !u8LogonUser("user", "dom", "secret", LOGON32_LOGON_INTERACTIVE,
                                 LOGON32_PROVIDER_DEFAULT, &o.token);
         }},
    };
}

class Unsupported : public ::testing::TestWithParam<bool> {
  protected:
    Utf8ModeGuard mode_{GetParam()};
};

TEST_P(Unsupported, FailWithTheRoutinesFailureValueAndWriteNothing) {
    for (const Row &row : rows()) {
        Outputs out;
        mbkit_SetLastError(0);
        EXPECT_TRUE(row.failed(out)) << row.wrapper;
        EXPECT_EQ(mbkit_GetLastError(), DWORD{ERROR_CALL_NOT_IMPLEMENTED}) << row.wrapper;
        EXPECT_TRUE(out.untouched()) << row.wrapper;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, Unsupported, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &row) {
                             return std::string(row.param ? "Utf8" : "Narrow");
                         });

}  // namespace
