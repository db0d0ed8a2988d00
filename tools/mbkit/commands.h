// Subcommands of the mbkit tool. Each takes the arguments after its name and
// returns the exit status: 0 success, 1 a file or operation failed, 2 usage.
#pragma once

#include <string>
#include <vector>

namespace mbkit::tool {

using Args = std::vector<std::string>;

struct Command {
    const char *name;
    const char *summary;
    int (*run)(const Args &args);
};

// The table of subcommands, in the order --help lists them.
const std::vector<Command> &commands();

int cmd_codesets(const Args &args);
int cmd_blob(const Args &args);
int cmd_convert(const Args &args);
int cmd_detect(const Args &args);
int cmd_mime(const Args &args);
int cmd_registry(const Args &args);
int cmd_catalog(const Args &args);
int cmd_defrename(const Args &args);

// Messages on standard error, all in one form:
//   "mbkit COMMAND: message" and a hint to --help (usage_error, status 2);
//   "mbkit COMMAND: WHAT: cause" (failure, status 1), WHAT naming the file.
int usage_error(const char *command, const std::string &message);
int failure(const char *command, const std::string &what, const std::string &cause);

// Writes a help text to standard output; returns 0 (a failed write is
// caught when the tool flushes standard output before it exits).
int print_help(const char *text);

}  // namespace mbkit::tool
