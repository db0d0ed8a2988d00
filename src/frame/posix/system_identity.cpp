// The computer's and the user's names, and the version record, on POSIX.
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/posix/file_errors.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// The host name's first label, upper-cased, at most MAX_COMPUTERNAME_LENGTH
// characters (a NetBIOS-style name).
std::string computer_name() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return "LOCALHOST";
    std::string name(host, std::strcspn(host, "."));
    if (name.size() > MAX_COMPUTERNAME_LENGTH) name.resize(MAX_COMPUTERNAME_LENGTH);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// The login name of the effective user, or its number when it has no entry.
std::string user_name() {
    uid_t uid = geteuid();
    std::vector<char> buf(16384);
    passwd pw{};
    passwd *found = nullptr;
    if (getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr)
        return found->pw_name;
    return std::to_string(uid);
}

template <typename Unit>
void store(Unit *out, const std::basic_string<Unit> &text) {
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = 0;
}

// GetComputerName's sizes: the characters without the terminator on
// success; ERROR_BUFFER_OVERFLOW and the size with it when it does not fit.
template <typename Unit>
BOOL computer_name_into(const std::basic_string<Unit> &name, Unit *buffer, LPDWORD size) {
    if (size == nullptr) return win::SetLastError(ERROR_INVALID_PARAMETER), FALSE;
    if (buffer == nullptr || *size < name.size() + 1) {
        *size = static_cast<DWORD>(name.size() + 1);
        win::SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    store(buffer, name);
    *size = static_cast<DWORD>(name.size());
    return TRUE;
}

// GetUserName's sizes: the size with the terminator in both cases.
template <typename Unit>
BOOL user_name_into(const std::basic_string<Unit> &name, Unit *buffer, LPDWORD size) {
    if (size == nullptr) return win::SetLastError(ERROR_INVALID_PARAMETER), FALSE;
    DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (buffer == nullptr || *size < needed) {
        *size = needed;
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    store(buffer, name);
    *size = needed;
    return TRUE;
}

struct KernelVersion {
    DWORD major = 0, minor = 0, build = 0;
    std::string text;  // "Linux 6.1.0-18-amd64"
};

KernelVersion kernel_version() {
    KernelVersion v;
    utsname u{};
    if (uname(&u) != 0) return v;
    unsigned a = 0, b = 0, c = 0;
    std::sscanf(u.release, "%u.%u.%u", &a, &b, &c);
    v.major = a;
    v.minor = b;
    v.build = c;
    v.text = std::string(u.sysname) + " " + u.release;
    return v;
}

// Fills the fields shared by the four record sizes; the service-pack text
// is written by the caller's form.
template <typename Record>
void fill_version(Record *r, const KernelVersion &v) {
    r->dwMajorVersion = v.major;
    r->dwMinorVersion = v.minor;
    r->dwBuildNumber = v.build;
    r->dwPlatformId = VER_PLATFORM_WIN32_NT;
}

constexpr BYTE kProductWorkstation = 1;

template <typename Extended>
void fill_extended(Extended *r) {
    r->wServicePackMajor = 0;
    r->wServicePackMinor = 0;
    r->wSuiteMask = 0;
    r->wProductType = kProductWorkstation;
    r->wReserved = 0;
}

// A system text that does not convert fails the call: the conversions give
// nothing only when memory runs out (ill-formed bytes become U+FFFD,
// characters without a form '?'), and an empty text is no answer.
BOOL no_text() {
    return fail_as(FALSE, ERROR_NOT_ENOUGH_MEMORY);
}

}  // namespace

// Out of memory for the name: FALSE and ERROR_NOT_ENOUGH_MEMORY, the buffer untouched.
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
    return out_of_memory_fails(
        [&] {
            std::optional<std::string> name = utf8_to_acp(computer_name().c_str());
            return name ? computer_name_into(*name, buffer, size) : no_text();
        },
        FALSE);
}

BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size) {
    return out_of_memory_fails(
        [&] {
            std::optional<std::u16string> name = utf8_to_wide(computer_name().c_str());
            return name ? computer_name_into(*name, buffer, size) : no_text();
        },
        FALSE);
}

BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
    return out_of_memory_fails(
        [&] {
            std::optional<std::string> name = utf8_to_acp(user_name().c_str());
            return name ? user_name_into(*name, buffer, size) : no_text();
        },
        FALSE);
}

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
    return out_of_memory_fails(
        [&] {
            std::optional<std::u16string> name = utf8_to_wide(user_name().c_str());
            return name ? user_name_into(*name, buffer, size) : no_text();
        },
        FALSE);
}

// The basic and the extended record are accepted; any other declared size
// fails with ERROR_INSUFFICIENT_BUFFER.
BOOL GetVersionExA(LPOSVERSIONINFOA info) {
    if (info == nullptr) return win::SetLastError(ERROR_INVALID_PARAMETER), FALSE;
    DWORD declared = info->dwOSVersionInfoSize;
    if (declared != sizeof(OSVERSIONINFOA) && declared != sizeof(OSVERSIONINFOEXA))
        return win::SetLastError(ERROR_INSUFFICIENT_BUFFER), FALSE;
    // Out of memory for the version text: FALSE and ERROR_NOT_ENOUGH_MEMORY,
    // the record untouched.
    return out_of_memory_fails(
        [&] {
            KernelVersion v = kernel_version();
            std::optional<std::string> text = utf8_to_acp(v.text.c_str());
            if (!text) return no_text();
            fill_version(info, v);
            std::snprintf(info->szCSDVersion, sizeof info->szCSDVersion, "%s", text->c_str());
            if (declared == sizeof(OSVERSIONINFOEXA))
                fill_extended(reinterpret_cast<LPOSVERSIONINFOEXA>(info));
            return TRUE;
        },
        FALSE);
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    if (info == nullptr) return win::SetLastError(ERROR_INVALID_PARAMETER), FALSE;
    DWORD declared = info->dwOSVersionInfoSize;
    if (declared != sizeof(OSVERSIONINFOW) && declared != sizeof(OSVERSIONINFOEXW))
        return win::SetLastError(ERROR_INSUFFICIENT_BUFFER), FALSE;
    return out_of_memory_fails(
        [&] {
            KernelVersion v = kernel_version();
            std::optional<std::u16string> text = utf8_to_wide(v.text.c_str());
            if (!text) return no_text();
            fill_version(info, v);
            std::size_t n = std::min<std::size_t>(text->size(), 127);
            std::copy(text->begin(), text->begin() + static_cast<long>(n), info->szCSDVersion);
            info->szCSDVersion[n] = 0;
            if (declared == sizeof(OSVERSIONINFOEXW))
                fill_extended(reinterpret_cast<LPOSVERSIONINFOEXW>(info));
            return TRUE;
        },
        FALSE);
}

}  // namespace mbkit::win::posix
