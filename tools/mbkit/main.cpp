// mbkit: the command-line tool over the library.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"

namespace mbkit::tool {

const std::vector<Command> &commands() {
    static const std::vector<Command> table = {
        {"codesets", "list the codeset registry", cmd_codesets},
        {"blob", "compress or decompress compressed blobs", cmd_blob},
        {"convert", "convert files between codesets", cmd_convert},
        {"detect", "guess the Japanese encoding of files", cmd_detect},
        {"mime", "encode mail header words, decode quoted-printable", cmd_mime},
        {"defrename", "rename a server in a definition file", cmd_defrename},
    };
    return table;
}

int usage_error(const char *command, const std::string &message) {
    std::fprintf(stderr, "mbkit %s: %s\nTry 'mbkit %s --help'.\n", command, message.c_str(),
                 command);
    return 2;
}

int failure(const std::string &what, const std::string &cause) {
    std::fprintf(stderr, "mbkit: %s: %s\n", what.c_str(), cause.c_str());
    return 1;
}

namespace {

void print_help(FILE *out) {
    std::fputs("usage: mbkit COMMAND [ARGS]...\n\nCommands:\n", out);
    for (const Command &c : commands())
        std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
    std::fputs("\nRun 'mbkit COMMAND --help' for a command's options.\n", out);
}

}  // namespace

}  // namespace mbkit::tool

int main(int argc, char **argv) {
    using namespace mbkit::tool;
    if (argc < 2) {
        print_help(stderr);
        return 2;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        print_help(stdout);
        return 0;
    }
    for (const Command &c : commands()) {
        if (name == c.name) return c.run(Args(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "mbkit: unknown command '%s'\n", name.c_str());
    print_help(stderr);
    return 2;
}
