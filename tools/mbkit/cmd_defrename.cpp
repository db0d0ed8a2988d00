// mbkit defrename: renames a server in an exported definition file in place,
// or as a filter from standard input to standard output.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "codeset_names.h"
#include "commands.h"
#include "mbkit/codeset.h"
#include "mbkit/defrename.h"
#include "options.h"

namespace mbkit::tool {

namespace {

// Renames a server in a definition file, leaving the rewriting itself to the library. A named file
// goes to defrenamefile and is changed in place; for "-", filter gathers standard input in a
// temporary stream, because the library needs streams it can rewind and rewrite, and copies the
// result to standard output. The codeset is a library-wide setting and has to be made before
// either path starts.
constexpr const char *kHelp =
    "usage: mbkit defrename [--codeset NAME] FILE SERVER\n"
    "       mbkit defrename [--codeset NAME] - SERVER\n\n"
    "Replaces every reference to the server SERVER in the definition file FILE by\n"
    "its placeholder form, in place; the file is rewritten only when it names the\n"
    "server. With \"-\" the definitions are read from standard input and the\n"
    "result, changed or not, is written to standard output.\n"
    "Long values are wrapped at 255 bytes, cut by bytes.\n\n"
    "Options:\n"
    "  --codeset NAME   the codeset of the file and SERVER (default: the one the\n"
    "                   library picks from the user's language)\n"
    "  -h, --help       show this help\n\n"
    "Exit status: 0 done; 1 the file could not be rewritten; 2 usage error.\n";

constexpr OptionSpec kOptions[] = {{"codeset", 0, true}, {"help", 'h', false}};

// A temporary stream closed when the scope ends.
struct TempStream {
    // Null when no temporary file could be made; filter checks this before using the stream.
    FILE *f = std::tmpfile();
    ~TempStream() {
        if (f != nullptr) std::fclose(f);
    }
};

// Copies from the current position of from to its end. A short write fails at once, while a read
// error shows only after the loop, since fread returns 0 for it just as at end of file.
bool copy(FILE *from, FILE *to) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0)
        if (std::fwrite(buffer, 1, n, to) != n) return false;
    return !std::ferror(from);
}

// Standard input into a temporary file, renamed there, then written out.
int filter(const std::string &server) {
    const std::string what = "standard input";
    TempStream input, scratch;
    if (input.f == nullptr || scratch.f == nullptr)
        return failure("defrename", what, std::strerror(errno));
    // The flush brings out write errors of the temporary file before the library works on it.
    if (!copy(stdin, input.f) || std::fflush(input.f) != 0)
        return failure("defrename", what, "cannot read the definitions");
    std::rewind(input.f);
    // scratch is only working space for the call: the result is read back from input.f, which is
    // also why an unchanged input still comes out whole.
    if (!defrenamestreams(input.f, scratch.f, nullptr, server.c_str()))
        return failure("defrename", what, "the definitions could not be rewritten");
    // The library leaves the position wherever it stopped, so the copy must start from the
    // beginning again.
    std::rewind(input.f);
    if (!copy(input.f, stdout) || std::fflush(stdout) != 0)
        return failure("defrename", "standard output", std::strerror(errno ? errno : EIO));
    return 0;
}

}  // namespace

int cmd_defrename(const Args &args) {
    ParsedArgs parsed;
    if (int status = parse_command("defrename", args, kOptions, kHelp, parsed); status >= 0)
        return status;
    if (parsed.operands.size() != 2) return usage_error("defrename", "expected FILE and SERVER");
    // With --codeset given more than once, each name is checked and set in turn, so the last one
    // stays in force.
    for (const ParsedOption &o : parsed.options) {
        if (std::strcmp(o.spec->long_name, "codeset") != 0) continue;
        ToolCodeset c;
        if (!codeset_argument("defrename", "--codeset", o.value, c)) return 2;
        // The tool knows names for which the library has no codeset id; these cannot be passed to
        // mbsetcodeset.
        if (c.id < 0)
            return usage_error("defrename", "the library has no native codeset " + o.value);
        mbsetcodeset(c.id);
    }
    const std::string &file = parsed.operands[0];
    const std::string &server = parsed.operands[1];
    if (file == "-") return filter(server);
    if (!defrenamefile(file.c_str(), server.c_str())) {
        // Saved at once, before building the message can change errno.
        int saved = errno;
        return failure("defrename", file,
                       saved != 0 ? std::strerror(saved) : "the file could not be rewritten");
    }
    return 0;
}

}  // namespace mbkit::tool
