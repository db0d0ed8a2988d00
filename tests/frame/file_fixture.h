// Shared by the tests of the POSIX files-and-paths routines: a temporary
// folder per test, the non-ASCII names the tests use, the three ways of
// naming a file (narrow under code page 1252, narrow under 65001, wide),
// and a child process without root's rights for the access-denied cases.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/winsvc.h"
#include "support/scoped_env.h"
#include "tool/run_tool.h"

namespace mbkit::test {

// Names in UTF-8: Latin-1, Japanese, and a character outside the BMP.
inline const std::string kLatinName = "caf\xC3\xA9 \xC3\xBC.txt";         // "café ü.txt"
inline const std::string kJapaneseName = "\xE6\x97\xA5\xE6\x9C\xAC.txt";  // "日本.txt"
inline const std::string kAstralName = "\xF0\x9F\x98\x80-smile.txt";      // U+1F600

// text (UTF-8) in the ICU converter's encoding; "" when it has no form there.
inline std::string encode_as(const char *converter, const std::string &text) {
    UErrorCode err = U_ZERO_ERROR;
    std::vector<char> out(text.size() * 4 + 4);
    UConverter *to = ucnv_open(converter, &err);
    UConverter *from = ucnv_open("UTF-8", &err);
    if (U_FAILURE(err)) return "";
    ucnv_setFromUCallBack(to, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    char *target = out.data();
    const char *source = text.data();
    ucnv_convertEx(to, from, &target, out.data() + out.size(), &source, text.data() + text.size(),
                   nullptr, nullptr, nullptr, nullptr, true, true, &err);
    ucnv_close(to);
    ucnv_close(from);
    return U_SUCCESS(err) ? std::string(out.data(), target) : std::string();
}

inline std::u16string to_utf16(const std::string &utf8) {
    UErrorCode err = U_ZERO_ERROR;
    std::u16string out(utf8.size() + 1, u'\0');
    int32_t n = 0;
    u_strFromUTF8(reinterpret_cast<UChar *>(out.data()), static_cast<int32_t>(out.size()), &n,
                  utf8.data(), static_cast<int32_t>(utf8.size()), &err);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

inline std::string from_utf16(const WCHAR *text) {
    UErrorCode err = U_ZERO_ERROR;
    std::string out(1024, '\0');
    int32_t n = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &n,
                reinterpret_cast<const UChar *>(text), -1, &err);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// One way of naming files: the narrow forms under an ANSI code page, or the
// wide forms. name() gives a UTF-8 path in the form's text.
struct NameForm {
    const char *label;
    const char *acp;        // MBKIT_ACP for the narrow forms; null for the wide forms
    const char *converter;  // ICU converter of that code page

    bool wide() const { return acp == nullptr; }
    // The UTF-8 path in the narrow form's code page; "" when it has no form.
    std::string narrow(const std::string &utf8) const { return encode_as(converter, utf8); }
    std::u16string wide_name(const std::string &utf8) const { return to_utf16(utf8); }
    // Whether a UTF-8 name can be given in this form.
    bool can_name(const std::string &utf8) const { return wide() || !narrow(utf8).empty(); }
};

inline const NameForm kNameForms[] = {
    {"A/1252", "1252", "windows-1252"},
    {"A/65001", "65001", "UTF-8"},
    {"W", nullptr, nullptr},
};

// Sets MBKIT_ACP for a narrow form (GetACP reads it on every call).
class FormScope {
  public:
    explicit FormScope(const NameForm &form) : env_("MBKIT_ACP", form.acp ? form.acp : "65001") {}

  private:
    ScopedEnv env_;
};

inline bool exists(const std::string &path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Runs check in a child process that, when the tests run as root, first
// drops to uid/gid 65534 (whom file modes stop). The child's exit status is
// check's result (0 for success).
inline int run_unprivileged(const std::function<int()> &check) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace mbkit::test
