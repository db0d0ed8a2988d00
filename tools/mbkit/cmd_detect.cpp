// mbkit detect: the Japanese encoding of files, as the library's detector
// judges it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "codeset_names.h"
#include "commands.h"
#include "mbkit/legacy.h"
#include "options.h"

namespace mbkit::tool {

namespace {

constexpr const char *kHelp =
    "usage: mbkit detect [-b] [FILE|-]...\n\n"
    "Guesses the Japanese encoding of each FILE (standard input when none is given,\n"
    "and for \"-\") and prints one line per file, \"FILE: NAME\":\n"
    "  iso-2022-jp, euc-jp, shift_jis   the encoding found (a name for convert -f)\n"
    "  euc-jp or shift_jis              bytes valid in both, undecided\n"
    "  none                             no Japanese characters (for example ASCII)\n"
    "The detector reads only as far as it needs to decide.\n\n"
    "Options:\n"
    "  -b, --brief   print the names without the file names\n"
    "  -h, --help    show this help\n\n"
    "Exit status: 0 success; 1 a file could not be read; 2 usage error.\n";

constexpr OptionSpec kOptions[] = {{"brief", 'b', false}, {"help", 'h', false}};

// The detector's answers: 0 nothing decisive, 6 EUC-JP or Shift_JIS
// undecided, otherwise the codeset id found.
constexpr int kNothing = 0, kUndecided = 6, kEucJp = 4, kShiftJis = 5;

std::string answer_name(int answer) {
    // Both special answers are handled before the general lookup, as neither stands for a single
    // codeset found. An answer of 6 joins the names of ids 4 and 5 with "or".
    if (answer == kNothing) return "none";
    if (answer == kUndecided) return display_name(kEucJp) + " or " + display_name(kShiftJis);
    return display_name(answer);
}

// Detects one input; false after a message naming the file.
bool detect(const std::string &path, bool brief) {
    bool is_stdin = path == "-";
    const char *name = is_stdin ? "standard input" : path.c_str();
    FILE *in = is_stdin ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        failure("detect: " + std::string(name), std::strerror(errno));
        return false;
    }
    // Without this, an error left over from an earlier file could be reported for this one. If a
    // read fails and errno is still 0, EIO stands in below.
    errno = 0;
    int answer = mbdetectjapanese(in);
    // The stream's error flag, not the answer, decides whether the file was read, so an answer
    // from a broken read is dropped. Flag and errno are both taken before fclose, which ends the
    // stream and may change errno.
    bool ok = !std::ferror(in);
    int saved = errno != 0 ? errno : EIO;
    if (!is_stdin) std::fclose(in);
    if (!ok) {
        failure("detect: " + std::string(name), std::strerror(saved));
        return false;
    }
    // Standard input appears as "-" in the results, as it is written on the command line, but as
    // "standard input" in error messages.
    if (brief)
        std::printf("%s\n", answer_name(answer).c_str());
    else
        std::printf("%s: %s\n", is_stdin ? "-" : path.c_str(), answer_name(answer).c_str());
    return true;
}

}  // namespace

int cmd_detect(const Args &args) {
    ParsedArgs parsed;
    std::string error;
    if (!parse_args(args, kOptions, parsed, error)) return usage_error("detect", error);
    if (has_option(parsed, "help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    bool brief = has_option(parsed, "brief");
    std::vector<std::string> inputs = parsed.operands;
    if (inputs.empty()) inputs.emplace_back("-");
    int status = 0;
    // A file that cannot be read sets the status to 1, and the files after it still get their
    // lines.
    for (const std::string &in : inputs)
        if (!detect(in, brief)) status = 1;
    // The lines may still sit in the buffer, so a full disk or a closed pipe can show up only now,
    // while the status can still be changed.
    if (std::fflush(stdout) != 0) {
        failure("detect: standard output", std::strerror(errno));
        status = 1;
    }
    return status;
}

}  // namespace mbkit::tool
