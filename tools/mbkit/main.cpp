// mbkit: the command-line tool over the library.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "commands.h"

#ifndef MBKIT_TOOL_VERSION
#define MBKIT_TOOL_VERSION "unknown"
#endif

namespace mbkit::tool {

const std::vector<Command> &commands() {
    static const std::vector<Command> table = {
        {"codesets", "list the codeset registry", cmd_codesets},
        {"blob", "compress or decompress compressed blobs", cmd_blob},
        {"convert", "convert files between codesets", cmd_convert},
        {"detect", "tell the encoding of files (UTF-8, UTF-16, Japanese)", cmd_detect},
        {"mime", "encode and decode mail header words, decode quoted-printable", cmd_mime},
        {"registry", "read and change the registry store", cmd_registry},
        {"catalog", "print a message of the message catalog", cmd_catalog},
        {"defrename", "rename a server in a definition file", cmd_defrename},
    };
    return table;
}

// Returns the usage status, so a command can report and stop with a single return statement.
int usage_error(const char *command, const std::string &message) {
    std::fprintf(stderr, "mbkit %s: %s\nTry 'mbkit %s --help'.\n", command, message.c_str(),
                 command);
    return 2;
}

namespace {

bool stdout_failure_reported = false;

}  // namespace

int failure(const char *command, const std::string &what, const std::string &cause) {
    if (what == "standard output") stdout_failure_reported = true;
    std::fprintf(stderr, "mbkit %s: %s: %s\n", command, what.c_str(), cause.c_str());
    return 1;
}

int print_help(const char *text) {
    std::fputs(text, stdout);
    return 0;
}

namespace {

void print_main_help(FILE *out) {
    std::fputs("usage: mbkit COMMAND [ARGS]...\n       mbkit --version\n\nCommands:\n", out);
    for (const Command &c : commands())
        std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
    std::fputs("\nRun 'mbkit COMMAND --help' for a command's options.\n", out);
}

// Standard output is buffered: a full disk or a closed pipe shows only when
// it is flushed, and must still fail the command (once: a command that
// reported the write error itself is not reported again).
int finish_stdout(const char *command, int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    if (stdout_failure_reported) return 1;
    int saved = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "mbkit%s%s: standard output: %s\n", command[0] ? " " : "", command,
                 std::strerror(saved));
    return 1;
}

int run(int argc, char **argv) {
    if (argc < 2) {
        print_main_help(stderr);
        return 2;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        print_main_help(stdout);
        return finish_stdout("", 0);
    }
    if (name == "--version" || name == "-V") {
        std::printf("mbkit %s\n", MBKIT_TOOL_VERSION);
        return finish_stdout("", 0);
    }
    for (const Command &c : commands()) {
        if (name == c.name) return finish_stdout(c.name, c.run(Args(argv + 2, argv + argc)));
    }
    std::fprintf(stderr, "mbkit: unknown command '%s'\n", name.c_str());
    print_main_help(stderr);
    return 2;
}

}  // namespace

}  // namespace mbkit::tool

int main(int argc, char **argv) {
    // A file-size limit makes the write fail (EFBIG) instead of killing the
    // tool, so the temporary output file is removed and the failure reported.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return mbkit::tool::run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("mbkit: out of memory\n", stderr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mbkit: %s\n", e.what());
    }
    return 1;
}
