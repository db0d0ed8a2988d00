// Command-line options of the mbkit subcommands: "-f NAME", "-fNAME",
// "--from NAME", "--from=NAME", flags, "--" and operands ("-" is an operand).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "commands.h"

namespace mbkit::tool {

struct OptionSpec {
    const char *long_name;  // without the leading "--"
    char short_name;        // 0 when the option has no short form
    bool takes_value;
};

struct ParsedOption {
    const OptionSpec *spec;
    std::string value;  // empty for flags
};

struct ParsedArgs {
    std::vector<ParsedOption> options;  // in command-line order
    std::vector<std::string> operands;
};

// Splits args into options and operands. An unknown option or a missing
// value gives false, with the message in error.
bool parse_args(const Args &args, std::span<const OptionSpec> specs, ParsedArgs &out,
                std::string &error);

// Whether the parsed options contain the option with this long name.
bool has_option(const ParsedArgs &parsed, const char *long_name);

// The value of the option's last occurrence, fallback when it is absent.
std::string option_value(const ParsedArgs &parsed, const char *long_name,
                         const std::string &fallback);

// The start every command shares: splits args as parse_args does and
// answers a "help" option. -1 to go on; else the exit status, after a usage
// message naming command (2) or the help text (0).
int parse_command(const char *command, const Args &args, std::span<const OptionSpec> specs,
                  const char *help, ParsedArgs &out);

}  // namespace mbkit::tool
