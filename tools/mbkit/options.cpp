/*
 * Splits a subcommand's arguments into options and operands by a table of OptionSpec.
 * parse_command runs parse_args, which hands option arguments to parse_long or parse_short; these
 * move the index on when a value is the next argument. has_option and option_value then query the
 * result by long name. The parsed options point into the table, which must therefore outlive them.
 */
#include "options.h"

#include <cstring>

namespace mbkit::tool {

namespace {

const OptionSpec *find_long(std::span<const OptionSpec> specs, const std::string &name) {
    for (const OptionSpec &s : specs)
        if (name == s.long_name) return &s;
    return nullptr;
}

const OptionSpec *find_short(std::span<const OptionSpec> specs, char name) {
    for (const OptionSpec &s : specs)
        if (s.short_name != 0 && s.short_name == name) return &s;
    return nullptr;
}

// One "--name" or "--name=value" argument at args[i]; a value may also be
// the next argument.
bool parse_long(const Args &args, std::size_t &i, std::span<const OptionSpec> specs,
                ParsedArgs &out, std::string &error) {
    std::string body = args[i].substr(2);
    std::size_t eq = body.find('=');
    // The split is at the first "=", so "--name=a=b" gives the value "a=b"; without one, eq is
    // npos and the whole body is the name.
    std::string name = body.substr(0, eq);
    const OptionSpec *spec = find_long(specs, name);
    if (spec == nullptr) {
        error = "unknown option '--" + name + "'";
        return false;
    }
    if (!spec->takes_value) {
        if (eq != std::string::npos) {
            error = "option '--" + name + "' takes no value";
            return false;
        }
        out.options.push_back({spec, ""});
        return true;
    }
    if (eq != std::string::npos) {
        out.options.push_back({spec, body.substr(eq + 1)});
        return true;
    }
    if (i + 1 >= args.size()) {
        error = "option '--" + name + "' needs a value";
        return false;
    }
    // The next argument is taken whatever it looks like, even "--" or "-x"; moving i keeps
    // parse_args from reading it again.
    out.options.push_back({spec, args[++i]});
    return true;
}

// A group of short options at args[i] ("-ab", "-fNAME", "-f NAME").
bool parse_short(const Args &args, std::size_t &i, std::span<const OptionSpec> specs,
                 ParsedArgs &out, std::string &error) {
    const std::string &arg = args[i];
    for (std::size_t k = 1; k < arg.size(); ++k) {
        const OptionSpec *spec = find_short(specs, arg[k]);
        if (spec == nullptr) {
            error = std::string("unknown option '-") + arg[k] + "'";
            return false;
        }
        if (!spec->takes_value) {
            out.options.push_back({spec, ""});
            continue;
        }
        // The rest of the group is the value: if v is a plain flag and f takes a value, "-vfNAME"
        // sets both, and "-f=x" gives "=x".
        if (k + 1 < arg.size()) {
            out.options.push_back({spec, arg.substr(k + 1)});
        } else if (i + 1 < args.size()) {
            out.options.push_back({spec, args[++i]});
        } else {
            error = std::string("option '-") + arg[k] + "' needs a value";
            return false;
        }
        return true;
    }
    return true;
}

}  // namespace

bool parse_args(const Args &args, std::span<const OptionSpec> specs, ParsedArgs &out,
                std::string &error) {
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A lone "-" and an empty argument are operands, and operands may stand between options.
        if (options_end || arg.size() < 2 || arg[0] != '-') {
            out.operands.push_back(arg);
        } else if (arg == "--") {
            options_end = true;
        } else if (arg[1] == '-') {
            if (!parse_long(args, i, specs, out, error)) return false;
        } else if (!parse_short(args, i, specs, out, error)) {
            return false;
        }
    }
    return true;
}

bool has_option(const ParsedArgs &parsed, const char *long_name) {
    for (const ParsedOption &o : parsed.options)
        if (std::strcmp(o.spec->long_name, long_name) == 0) return true;
    return false;
}

std::string option_value(const ParsedArgs &parsed, const char *long_name,
                         const std::string &fallback) {
    std::string value = fallback;
    // There is no early exit, so when an option is repeated its last value wins.
    for (const ParsedOption &o : parsed.options)
        if (std::strcmp(o.spec->long_name, long_name) == 0) value = o.value;
    return value;
}

int parse_command(const char *command, const Args &args, std::span<const OptionSpec> specs,
                  const char *help, ParsedArgs &out) {
    std::string error;
    // The whole line is parsed before help is looked for, so an unknown option is a usage error
    // even next to "--help".
    if (!parse_args(args, specs, out, error)) return usage_error(command, error);
    if (has_option(out, "help")) return print_help(help);
    // No exit status is -1: it tells the caller to go on, while 0 (help shown) or 2 (usage error)
    // ends the command.
    return -1;
}

}  // namespace mbkit::tool
