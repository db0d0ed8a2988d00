// mbkit catalog: a message of the message catalog in force, by set and
// number, as the library's catalog finds it (the user's language from the
// profile, the modules in the program's and the library's folders and in
// MBKIT_MODULE_PATH).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "atomic_output.h"
#include "commands.h"
#include "mbkit/catalog.h"
#include "mbkit/companions.h"
#include "mbkit/mode.h"
#include "options.h"

namespace mbkit::tool {

namespace {

// Looks up one message by set and number and prints it or writes it to a file. A requested
// language reaches the library through the environment: LanguageProfile writes a small profile
// file and points MBKIT_PROFILE at it, so it has to exist before catload runs. The message is then
// copied out of the library's memory and handed to print_message, which picks standard output or
// an AtomicOutput.
constexpr const char *kHelp =
    "usage: mbkit catalog [--name CATALOG] [--language CODE] [-o FILE] SET NUMBER\n\n"
    "Prints message NUMBER of set SET from the catalog in force, in UTF-8.\n\n"
    "Options:\n"
    "  -n, --name CATALOG     the catalog name (default kvsystem.cat)\n"
    "  -l, --language CODE    look the catalog up for language CODE (as the profile's\n"
    "                         [intl] sLanguage would give it) instead of the user's\n"
    "  -o, --output FILE      write the message to FILE instead of standard output\n"
    "  -h, --help             show this help\n\n"
    "Exit status: 0 success; 1 no catalog or no such message; 2 usage error.\n";

constexpr OptionSpec kOptions[] = {
    {"name", 'n', true}, {"language", 'l', true}, {"output", 'o', true}, {"help", 'h', false}};

constexpr const char *kDefaultCatalog = "kvsystem.cat";

// Accepts text only when strtoll consumes all of it and the value lies in low..high. Base 0 lets
// the prefix choose the radix, so "16", "0x10" and "020" all give 16, while "12x" fails because
// end stops at the x.
bool parse_number(const std::string &text, long long low, long long high, long long &value) {
    // Without this test an empty string would pass as 0, since strtoll leaves end at the
    // terminating null.
    if (text.empty()) return false;
    // strtoll reports overflow only through errno, so an older value must not be left in it.
    errno = 0;
    char *end = nullptr;
    value = std::strtoll(text.c_str(), &end, 0);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// A profile of its own holding [intl] sLanguage=CODE while the object lives.
class LanguageProfile {
  public:
    bool create(const std::string &code) {
        const char *tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/mbkit-profile-XXXXXX";
        // mkstemp replaces the XXXXXX in path_ itself, so path_ holds the real file name from here
        // on.
        int fd = mkstemp(path_.data());
        if (fd < 0) {
            // An empty path_ tells the destructor that there is no file to unlink, and the caller
            // that there is no name to report.
            path_.clear();
            return false;
        }
        std::string text = "[intl]\nsLanguage=" + code + "\n";
        bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ok = (close(fd) == 0) && ok;
        // The file is complete and closed before the variable names it. The destructor removes the
        // file but leaves MBKIT_PROFILE set.
        return ok && setenv("MBKIT_PROFILE", path_.c_str(), 1) == 0;
    }
    ~LanguageProfile() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

int print_message(const std::string &text, const std::string &output) {
    if (output.empty() || output == "-") {
        std::printf("%s\n", text.c_str());
        if (std::fflush(stdout) != 0)
            return failure("catalog", "standard output", std::strerror(errno));
        return 0;
    }
    AtomicOutput out;
    if (!out.open(output)) return failure("catalog", output, std::strerror(errno));
    std::fprintf(out.stream(), "%s\n", text.c_str());
    if (!out.commit()) return failure("catalog", output, std::strerror(errno));
    return 0;
}

}  // namespace

int cmd_catalog(const Args &args) {
    ParsedArgs parsed;
    if (int status = parse_command("catalog", args, kOptions, kHelp, parsed); status >= 0)
        return status;
    if (parsed.operands.size() != 2) return usage_error("catalog", "expected SET and NUMBER");
    long long set = 0, number = 0;
    if (!parse_number(parsed.operands[0], 0, 0xffff, set))
        return usage_error("catalog", "SET must be a number from 0 to 65535");
    if (!parse_number(parsed.operands[1], 0, 0xffff, number))
        return usage_error("catalog", "NUMBER must be a number from 0 to 65535");
    std::string name = option_value(parsed, "name", kDefaultCatalog);
    // Declared at function scope so that the file outlasts both catload and catgetmessage.
    LanguageProfile profile;
    if (has_option(parsed, "language")) {
        std::string code = option_value(parsed, "language", "");
        // CODE is pasted into the profile text, where a line break would begin a further profile
        // line.
        if (code.find_first_of("\r\n") != std::string::npos)
            return usage_error("catalog", "CODE must be one line");
        if (!profile.create(code))
            return failure("catalog", (profile.path().empty() ? "profile" : profile.path()),
                           std::strerror(errno));
    }
    u8setmode(1);
    if (catload(name.c_str()) != 0)
        return failure("catalog", name,
                       "no catalog module found in the program's and the library's folders "
                       "or MBKIT_MODULE_PATH");
    // The casts lose nothing, as both numbers were limited to 0..65535 above.
    char *text =
        catgetmessage(nullptr, static_cast<unsigned>(set), static_cast<int>(number), nullptr);
    if (text == nullptr)
        return failure(
            "catalog", name,
            "no message " + parsed.operands[0] + " " + parsed.operands[1] + " in the catalog");
    // Copying first lets the library's block be freed at once, whichever way print_message
    // returns.
    std::string message = text;
    mbkit_LocalFree(text);
    return print_message(message, option_value(parsed, "output", ""));
}

}  // namespace mbkit::tool
