// Passwords handed to the logon and service wrappers are wiped from every
// block that held their UTF-16 form before the block is released.
#include <gtest/gtest.h>

#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

std::string utf16_bytes(const std::string &utf8) {
    const std::u16string wide = mbkit::test::utf16_of(utf8);
    return std::string(reinterpret_cast<const char *>(wide.data()), wide.size() * 2);
}

TEST(Secrets, PasswordsAreWipedBeforeTheirBlocksAreFreed) {
    Utf8ModeGuard on(true);
    // A short password (inline buffer and copy) and a long one (heap text and copy).
    for (const std::string &password :
         {std::string("p\xC3\xA4ss-w0rd"), std::string(200, 'z') + "\xC3\xA4"}) {
        RecordingServices recorder;
        std::u16string seen;
        MBKIT_SCRIPT(recorder, LogonUserW,
                     [&](LPCWSTR, LPCWSTR, LPCWSTR pw, DWORD, DWORD, PHANDLE) -> BOOL {
                         seen = pw;
                         return FALSE;
                     });
        recorder.watch_freed_blocks_for(utf16_bytes(password));
        HANDLE token = nullptr;
        u8LogonUser("user", "domain", password.c_str(), LOGON32_LOGON_NETWORK,
                    LOGON32_PROVIDER_DEFAULT, &token);
        u8CreateService(nullptr, "svc", nullptr, 0, 0, 0, 0, "/bin/x", nullptr, nullptr, nullptr,
                        "user", password.c_str());
        u8ChangeServiceConfig(nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, "user",
                              password.c_str(), nullptr);
        EXPECT_EQ(seen, mbkit::test::utf16_of(password));  // the routine got it
        EXPECT_EQ(recorder.freed_blocks_holding_watched(), 0) << password.size();
    }
}

TEST(Secrets, TheWatchSeesAnUnwipedBlock) {
    // The same watch on a plain argument: its copy is freed unwiped.
    Utf8ModeGuard on(true);
    RecordingServices recorder;
    recorder.watch_freed_blocks_for(utf16_bytes("user-name"));
    HANDLE token = nullptr;
    u8LogonUser("user-name", nullptr, "pw", LOGON32_LOGON_NETWORK, LOGON32_PROVIDER_DEFAULT,
                &token);
    EXPECT_EQ(recorder.freed_blocks_holding_watched(), 1);
}

}  // namespace
