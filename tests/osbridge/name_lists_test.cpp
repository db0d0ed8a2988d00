// Lists of names (each NUL-terminated, closed by an empty name) in both
// directions: service dependencies, profile name lists, the dependencies of
// a service's configuration; every scan bounded by its buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// Passes name lists through the wrappers in utf8 mode, with scripted wide routines standing in for
// the system. For lists going in, the scripts record what arrives, and wide_list_at flattens it
// into one comparable string with a bar after each name. For lists coming out, the scripts write
// wide text, and the tests compare the converted bytes, their places in the caller's buffer and
// the last error. Some scripts leave a list unclosed on purpose, so that only the wrapper's own
// bound can end the scan.
std::u16string wide_list_at(const WCHAR *list) {
    std::u16string out;
    while (*list != 0) {
        const std::u16string name(list);
        out += name + u'|';
        // Steps over the name and its NUL, onto the next name or the closing empty one. The list
        // has to be closed, as nothing else ends the loop: A, NUL, B, NUL, NUL gives "A|B|".
        list += name.size() + 1;
    }
    return out;
}

class NameLists : public ::testing::Test {
  protected:
    Utf8ModeGuard on_{true};
    RecordingServices recorder_;
};

TEST_F(NameLists, ServiceDependenciesReachTheWideRoutineAsAWholeList) {
    std::u16string seen_change, seen_create;
    MBKIT_SCRIPT(recorder_, ChangeServiceConfigW,
                 [&](SC_HANDLE, DWORD, DWORD, DWORD, LPCWSTR, LPCWSTR, LPDWORD, LPCWSTR deps,
                     LPCWSTR, LPCWSTR, LPCWSTR) -> BOOL {
                     seen_change = wide_list_at(deps);
                     return TRUE;
                 });
    MBKIT_SCRIPT(recorder_, CreateServiceW,
                 [&](SC_HANDLE, LPCWSTR, LPCWSTR, DWORD, DWORD, DWORD, DWORD, LPCWSTR, LPCWSTR,
                     LPDWORD, LPCWSTR deps, LPCWSTR, LPCWSTR) -> SC_HANDLE {
                     seen_create = wide_list_at(deps);
                     return nullptr;
                 });
    // The written \0 at the end closes the third name; the literal's implicit NUL is the empty
    // name that closes the list.
    const char deps[] = "Tcpip\0D\xC3\xA9p\0+Gr\xE6\x97\xA5\0";  // three names and the empty one
    u8ChangeServiceConfig(nullptr, 1, 2, 3, nullptr, nullptr, nullptr, deps, nullptr, nullptr,
                          nullptr);
    u8CreateService(nullptr, "svc", nullptr, 1, 2, 3, 4, "/bin/x", nullptr, nullptr, deps, nullptr,
                    nullptr);
    EXPECT_EQ(seen_change, u"Tcpip|D\u00E9p|+Gr\u65E5|");
    EXPECT_EQ(seen_create, seen_change);
}

TEST_F(NameLists, ProfileNameListsComeBackWholeAndClosedWithinTheirBound) {
    // The length is given because a constructor from the pointer alone would stop at the first
    // NUL. The names take 10, 9 and 4 units with their NULs, and the closing one makes 24.
    const std::u16string keys(u"sLanguage\0sCountry\0s\u00C9t\0", 24);  // closed list
    MBKIT_SCRIPT(recorder_, GetProfileStringW,
                 [&](LPCWSTR, LPCWSTR key, LPCWSTR, LPWSTR out, DWORD size) -> DWORD {
                     EXPECT_EQ(key, nullptr);
                     std::memcpy(out, keys.data(), std::min<std::size_t>(keys.size(), size) * 2);
                     // The count leaves out the closing NUL, so it is 23.
                     return static_cast<DWORD>(keys.size() - 1);
                 });
    char out[64];
    // The filler shows which bytes the wrapper wrote.
    std::memset(out, '#', sizeof out);
    // The result stays the wide routine's 23 units, although the converted list has 24 bytes
    // before its closing NUL.
    EXPECT_EQ(u8GetProfileString("intl", nullptr, "", out, sizeof out), 23u);
    EXPECT_EQ(std::string(out, 25), std::string("sLanguage\0sCountry\0s\xC3\x89t\0\0", 25));
    char small[24];  // 24 units fit, 25 bytes (É takes two) do not
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(u8GetProfileString("intl", nullptr, "", small, sizeof small), 0u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small, 2), std::string("\0\0", 2));  // the empty list
}

TEST_F(NameLists, AWideListNotClosedWithinItsBufferIsReadNoFurther) {
    // A faulty routine fills all 8 units with names and no closing empty
    // name: closing it would need 10 bytes, more than the bound of 8.
    MBKIT_SCRIPT(recorder_, GetProfileStringW,
                 [](LPCWSTR, LPCWSTR, LPCWSTR, LPWSTR out, DWORD size) -> DWORD {
                     for (DWORD i = 0; i < size; ++i)
                         out[i] = i == 3 ? 0 : u'k';
                     // Size minus two is what the real routine returns for a list it had to cut.
                     return 6;
                 });
    char out[16];
    std::memset(out, '#', sizeof out);
    // The bound is half the array, so a write past the two NULs would overwrite the filler checked
    // next.
    EXPECT_EQ(u8GetProfileString(nullptr, nullptr, nullptr, out, 8), 0u);
    EXPECT_EQ(std::string(out, 3), std::string("\0\0#", 3));
}

// A configuration as the wide routine lays it out: the record, then its texts.
BOOL wide_configuration(SC_HANDLE, LPQUERY_SERVICE_CONFIGW config, DWORD size, LPDWORD needed) {
    // In the order of the fields below. The dependencies hold 5 units, the last one the NUL of the
    // second name; the NUL that c_str() adds closes the list.
    const std::u16string texts[] = {u"C:\\svc\\\u00E9.exe", u"", std::u16string(u"A\0B\u65E5\0", 5),
                                    u"LocalSystem", u"Dienst \u00FC"};
    std::size_t bytes = sizeof *config;
    for (const auto &t : texts)
        bytes += (t.size() + 1) * 2;
    *needed = static_cast<DWORD>(bytes);
    // The needed size is already stored here, so a caller with too small a buffer learns it as
    // well.
    if (size < bytes) {
        mbkit::win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    config->dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    config->dwStartType = SERVICE_AUTO_START;
    config->dwErrorControl = SERVICE_ERROR_NORMAL;
    config->dwTagId = 9;
    auto *at = reinterpret_cast<WCHAR *>(config + 1);
    // Must keep the order of texts, since the loop pairs the two arrays by index.
    LPWSTR *fields[] = {&config->lpBinaryPathName, &config->lpLoadOrderGroup,
                        &config->lpDependencies, &config->lpServiceStartName,
                        &config->lpDisplayName};
    for (int i = 0; i < 5; ++i) {
        *fields[i] = at;
        std::memcpy(at, texts[i].c_str(), (texts[i].size() + 1) * 2);
        at += texts[i].size() + 1;
    }
    return TRUE;
}

TEST_F(NameLists, ServiceConfigurationTextsArePlacedBehindTheNarrowRecord) {
    MBKIT_SCRIPT(recorder_, QueryServiceConfigW, wide_configuration);
    // Aligned because the bytes are used as a record that holds pointers.
    alignas(8) char buffer[256];
    auto *config = reinterpret_cast<LPQUERY_SERVICE_CONFIGA>(buffer);
    DWORD needed = 0;
    ASSERT_TRUE(u8QueryServiceConfig(nullptr, config, sizeof buffer, &needed));
    EXPECT_EQ(config->dwServiceType, static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS));
    EXPECT_EQ(config->dwStartType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(config->dwErrorControl, static_cast<DWORD>(SERVICE_ERROR_NORMAL));
    EXPECT_EQ(config->dwTagId, 9u);
    // The first text starts right behind the record, with no gap.
    EXPECT_EQ(config->lpBinaryPathName, buffer + sizeof *config);
    EXPECT_STREQ(config->lpBinaryPathName, "C:\\svc\\\xC3\xA9.exe");
    EXPECT_STREQ(config->lpLoadOrderGroup, "");
    // The empty load order group still takes one byte, its NUL.
    EXPECT_EQ(config->lpDependencies, config->lpLoadOrderGroup + 1);
    // "A" takes 2 bytes with its NUL, "B" and the three-byte character take 5, and the closing NUL
    // makes 8. The next text therefore starts 8 bytes on.
    EXPECT_EQ(std::string(config->lpDependencies, 8), std::string("A\0B\xE6\x97\xA5\0\0", 8));
    EXPECT_EQ(config->lpServiceStartName, config->lpDependencies + 8);
    EXPECT_STREQ(config->lpServiceStartName, "LocalSystem");
    EXPECT_STREQ(config->lpDisplayName, "Dienst \xC3\xBC");
}

TEST_F(NameLists, ServiceConfigurationThatDoesNotFitIsAnInsufficientBuffer) {
    MBKIT_SCRIPT(recorder_, QueryServiceConfigW,
                 [](SC_HANDLE, LPQUERY_SERVICE_CONFIGW config, DWORD, LPDWORD needed) -> BOOL {
                     // Everything in the block's 100 bytes: 18 units of texts, one of
                     // them a list the routine forgot to close.
                     auto *at = reinterpret_cast<WCHAR *>(config + 1);
                     // With 8-byte pointers the record takes 64 bytes, leaving 36 for these 18
                     // units. As UTF-8 they would need 54 bytes even without a NUL.
                     for (int i = 0; i < 18; ++i)
                         at[i] = u'\u65E5';
                     // Both fields point at the same run without a NUL, so the scan of a plain
                     // text and the scan of a list each have only the block's end to stop them.
                     config->lpBinaryPathName = at;
                     config->lpDependencies = at;
                     *needed = 100;
                     // The routine claims success, so the failure expected below has to come from
                     // the wrapper.
                     return TRUE;
                 });
    alignas(8) char buffer[100];
    DWORD needed = 0;
    EXPECT_FALSE(u8QueryServiceConfig(nullptr, reinterpret_cast<LPQUERY_SERVICE_CONFIGA>(buffer),
                                      sizeof buffer, &needed));
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(NameLists, ServiceConfigurationWithoutItsBlockFailsWithoutCallingTheRoutine) {
    // The wide record needs a block of its own; without one the routine would have nowhere to
    // write, so it must not be called.
    MBKIT_SCRIPT(recorder_, LocalAlloc, [](UINT, std::size_t) -> HLOCAL { return nullptr; });
    alignas(8) char buffer[128];
    DWORD needed = 0;
    EXPECT_FALSE(u8QueryServiceConfig(nullptr, reinterpret_cast<LPQUERY_SERVICE_CONFIGA>(buffer),
                                      sizeof buffer, &needed));
    EXPECT_TRUE(recorder_.calls_named("QueryServiceConfigW").empty());
}

}  // namespace
