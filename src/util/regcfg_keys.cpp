// Key paths and failure messages of the registry settings.
#include "util/regcfg_keys.h"

#include <cstdarg>
#include <cstring>

#include "frame/winsvc.h"

namespace mbkit::regcfg {

namespace {

constexpr const char *kServerKey = "Software\\Vostra\\KVServer";
constexpr const char *kVendorKey = "SOFTWARE\\Vostra";
constexpr const char *kVersionSuffix = "\\CurrentVersion";

// Formats into buf through the seam's size-taking formatter; the result is
// always terminated. Returns the length the whole text needs, or -1 when it
// was cut.
int format(char (&buf)[kMessageBuffer], const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = win::_vsnprintf(buf, kMessageBuffer - 1, fmt, ap);
    va_end(ap);
    buf[kMessageBuffer - 1] = '\0';
    return n;
}

// A cut that does not end inside a UTF-8 sequence when the ANSI code page is
// UTF-8.
std::string cut(const std::string &text, std::size_t keep) {
    if (keep >= text.size()) return text;
    if (win::GetACP() == CP_UTF8)
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
            --keep;
    return text.substr(0, keep);
}

}  // namespace

std::optional<std::string> server_key_path(const char *subkey) {
    std::string path = kServerKey;
    if (subkey != nullptr && subkey[0] != '\0') path += std::string("\\") + subkey;
    if (path.size() + 1 > kServerPathBuffer) return std::nullopt;
    return path;
}

std::optional<std::string> version_key_path(const char *product, std::string &wanted) {
    wanted = std::string(kVendorKey) + "\\" + (product ? product : "") + kVersionSuffix;
    if (product == nullptr || wanted.size() >= kVersionPathBuffer) return std::nullopt;
    return wanted;
}

std::optional<std::string> failure_message(LSTATUS status, const char *word, const char *what,
                                           int line) {
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    char buf[kMessageBuffer];
    if (status == ERROR_ACCESS_DENIED) {
        format(buf, "Error: unable to open %s: access denied.", word);
        return std::string(buf);
    }
    // The name is cut so that the status and the line always show.
    constexpr const char *kFormat = "Error: Unable to open %s %s, RegOpenKey = %d, Line = %d";
    const int bare = format(buf, kFormat, word, "", static_cast<int>(status), line);
    const std::size_t room = bare < 0 ? 0 : kMessageBuffer - 1 - static_cast<std::size_t>(bare);
    const std::string name = cut(what ? what : "", room);
    format(buf, kFormat, word, name.c_str(), static_cast<int>(status), line);
    return std::string(buf);
}

void report(LSTATUS status, const char *word, const char *what, int line) {
    if (auto text = failure_message(status, word, what, line))
        win::MessageBoxA(nullptr, text->c_str(), "Error", MB_OK);
}

bool open_version_key(const char *product, bool create, HKEY &key) {
    key = nullptr;
    std::string wanted;
    auto path = version_key_path(product, wanted);
    LSTATUS rc = ERROR_INVALID_PARAMETER;
    if (path && create)
        rc = win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path->c_str(), 0, const_cast<char *>(""), 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr);
    else if (path)
        rc = win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path->c_str(), 0, KEY_READ, &key);
    report(rc, "key", wanted.c_str(), kLineKey);
    return rc == ERROR_SUCCESS;
}

}  // namespace mbkit::regcfg
