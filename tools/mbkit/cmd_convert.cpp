// mbkit convert: files or standard input from one codeset into another.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "atomic_output.h"
#include "codeset_names.h"
#include "commands.h"
#include "options.h"
#include "progress.h"
#include "transcode.h"

namespace mbkit::tool {

namespace {

// Converts a sequence of inputs into one output. read_request turns the options into a Request
// holding the conversion plan, and a single Converter then runs every input through transcode,
// carrying the progress count and the input buffer from one to the next. convert_to_stdout and
// convert_to_file differ in what a failure does: the first may go on to later inputs, the second
// gives up the whole output.
constexpr const char *kHelp =
    "usage: mbkit convert -f FROM -t TO [-c [-s]] [-o OUT] [FILE|-]...\n"
    "       mbkit convert --list\n\n"
    "Converts each FILE (standard input when none is given, and for \"-\") from\n"
    "codeset FROM into codeset TO and writes them one after the other to standard\n"
    "output or to OUT, in blocks that never split a character.\n\n"
    "The conversion stops at the first byte sequence that is not a character of\n"
    "FROM, or the first character that has no form in TO, naming the file, the\n"
    "byte offset and the line (exit status 1). Without -o the text converted up\n"
    "to that point has been written; with -o, OUT is left as it was.\n\n"
    "Options:\n"
    "  -f, --from NAME    codeset of the input: sjis, euc-jp, iso-2022-jp, utf-8,\n"
    "                     utf-16, utf-32le, latin1, cp1251, gbk, big5, euc-kr, ...\n"
    "  -t, --to NAME      codeset of the output\n"
    "  -c, --replace      replace what cannot be converted with the substitution\n"
    "                     character of the conversion instead of stopping (iconv's\n"
    "                     -c drops it instead), and report on standard error how\n"
    "                     many sequences were replaced and where the first was\n"
    "  -s, --silent       with -c: no report (and no check: the fastest conversion)\n"
    "  -o, --output OUT   write to OUT, which is replaced only when every input was\n"
    "                     converted (its permissions are kept)\n"
    "  -l, --list         list the codeset names accepted\n"
    "  -h, --help         show this help\n\n"
    "UTF-16 and UTF-32 input loses its byte order mark; utf-16 and utf-32 output\n"
    "gets one (utf-16le/be and utf-32le/be neither read nor write one). A\n"
    "progress bar appears on standard error when it is a terminal and the input\n"
    "is larger than 8 MiB.\n\n"
    "Exit status: 0 success; 1 an input could not be converted or read, or the\n"
    "output not written; 2 usage error.\n";

constexpr OptionSpec kOptions[] = {
    {"from", 'f', true},    {"to", 't', true},    {"output", 'o', true}, {"replace", 'c', false},
    {"silent", 's', false}, {"list", 'l', false}, {"help", 'h', false},
};

constexpr const char *kStdin = "standard input";
constexpr const char *kStdout = "standard output";
// Buffers of the input and output streams: the C library ignores a size
// without a buffer, and its own are 4 KiB (one system call per 4 KiB).
constexpr std::size_t kStreamBuffer = 1 << 17;

// Filled once by read_request and only read afterwards. An empty output means standard output, and
// inputs holds at least one entry.
struct Request {
    std::string output;
    bool replace = false, silent = false;
    Plan plan;
    std::vector<std::string> inputs;
};

// Fills request from the parsed arguments; a usage error gives its status.
int read_request(const ParsedArgs &parsed, Request &request) {
    std::string from_name = option_value(parsed, "from", "");
    std::string to_name = option_value(parsed, "to", "");
    request.output = option_value(parsed, "output", "");
    request.replace = has_option(parsed, "replace");
    request.silent = has_option(parsed, "silent");
    if (from_name.empty()) return usage_error("convert", "missing -f FROM");
    if (to_name.empty()) return usage_error("convert", "missing -t TO");
    // option_value gives an empty string both for no -o and for an empty name, and cmd_convert
    // takes an empty output as standard output. An empty name is therefore refused here instead of
    // silently changing the destination.
    if (has_option(parsed, "output") && request.output.empty())
        return usage_error("convert", "empty name for -o");
    if (request.silent && !request.replace) return usage_error("convert", "-s goes with -c");
    ToolCodeset from, to;
    if (!codeset_argument("convert", "-f", from_name, from)) return 2;
    if (!codeset_argument("convert", "-t", to_name, to)) return 2;
    // Without -c the plan is made to stop at the first bad sequence. Since -s was refused without
    // -c, counting is turned off only for conversions that replace.
    request.plan = plan_conversion(from, to, !request.replace);
    request.plan.count = !request.silent;  // -c -s: nothing to report, nothing to check
    request.inputs = parsed.operands;
    if (request.inputs.empty()) request.inputs.emplace_back("-");
    return 0;
}

// The size of a regular file, 0 for anything else (pipes, terminals).
uint64_t regular_size(const std::string &path) {
    struct stat st {};
    // Standard input can be a regular file through redirection, so its descriptor is examined too
    // and its size counts towards the progress total.
    int rc = path == "-" ? fstat(0, &st) : stat(path.c_str(), &st);
    return rc == 0 && S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
}

uint64_t total_size(const std::vector<std::string> &inputs) {
    uint64_t total = 0;
    for (const std::string &in : inputs)
        total += regular_size(in);
    return total;
}

// Keeps a reference to the request and borrows the output stream and its name, so all three must
// outlive it. It never closes the output; that is left to the caller.
class Converter {
  public:
    Converter(const Request &request, FILE *out, const char *out_name)
        : request_(request), out_(out), out_name_(out_name), bar_(total_size(request.inputs)) {}

    // Converts one input; false after a message naming the file.
    bool convert(const std::string &path) {
        bool is_stdin = path == "-";
        const char *name = is_stdin ? kStdin : path.c_str();
        FILE *in = is_stdin ? stdin : std::fopen(path.c_str(), "rb");
        if (in == nullptr) {
            // Noted so that convert_to_stdout can tell an input that produced no output from one
            // that failed after some text was written.
            unopened_ = true;
            return report(name, std::strerror(errno));
        }
        unopened_ = false;
        if (!is_stdin) {
            if (!in_buffer_) in_buffer_ = std::make_unique_for_overwrite<char[]>(kStreamBuffer);
            // The buffer has to be set before the first read. One buffer serves all files in turn
            // because each stream is closed before the next one is opened.
            std::setvbuf(in, in_buffer_.get(), _IOFBF, kStreamBuffer);
        }
        bar_.set_label(is_stdin ? "-" : path);
        ProgressFn progress;
        // Progress runs over all inputs: with files of 10 and 5 MiB, 2 MiB into the second shows
        // as 12 of 15 MiB.
        if (bar_.active()) progress = [this](uint64_t consumed) { bar_.update(done_ + consumed); };
        // Cleared so that the value saved after transcode is not left over from an earlier call.
        // If a failure sets no errno, EIO stands in.
        errno = 0;
        Outcome outcome = transcode(in, out_, request_.plan, progress);
        int saved = errno != 0 ? errno : EIO;
        // Adds the same size that total_size counted, so a pipe adds 0 to both and the bar's sum
        // stays consistent.
        done_ += regular_size(path);
        // fclose may change errno, which is why the cause was saved before it.
        if (!is_stdin) std::fclose(in);
        const Plan &plan = request_.plan;
        std::string target = plan.to.name;
        // When the characters are checked against another codeset than the target, messages name
        // both, so that a user is not told that a character is missing from TO when it was the
        // step in between that lacked it.
        if (std::strcmp(plan.check_to, plan.to.icu) != 0)  // the engine's pivot
            target = std::string("shift_jis, through which ") + plan.from.name + " converts to " +
                     plan.to.name;
        if (!outcome.open_error.empty())
            return report(name, "ICU cannot open the converter '" + outcome.open_error + "'");
        if (outcome.read_failed) return report(name, std::strerror(saved));
        // A write failure is blamed on the output's name, not on the input being read.
        if (outcome.write_failed) return report(out_name_, std::strerror(saved));
        if (outcome.stopped)
            return report(name,
                          "cannot convert: " + describe(outcome.log.first, plan.from.name, target));
        if (outcome.log.any && !request_.silent) {
            std::string what =
                std::to_string(outcome.log.count) +
                (outcome.log.count == 1 ? " sequence" : " sequences") +
                " replaced; the first: " + describe(outcome.log.first, plan.from.name, target);
            // The result of failure is dropped on purpose here: replaced sequences are reported,
            // but the input still counts as converted and the exit status is unaffected.
            failure("convert", name, what);
        }
        return true;
    }

    // Whether the last input failed because it could not be opened.
    bool unopened() const { return unopened_; }

  private:
    // Lets convert print a message and return false in one statement.
    bool report(const char *what, const std::string &cause) {
        failure("convert", what, cause);
        return false;
    }

    const Request &request_;
    FILE *out_;
    const char *out_name_;
    ProgressBar bar_;
    // Of the file being read; left uninitialised, so that a small file
    // touches only the pages it fills.
    std::unique_ptr<char[]> in_buffer_;
    // Sum of the regular file sizes of the inputs already finished, the base for the next one's
    // progress.
    uint64_t done_ = 0;
    bool unopened_ = false;
};

int convert_to_stdout(const Request &request) {
    static char buffer[kStreamBuffer];  // never freed: stdout is flushed at exit
    // setvbuf must come before anything is written to the stream.
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    Converter converter(request, stdout, kStdout);
    int status = 0;
    for (const std::string &in : request.inputs) {
        if (converter.convert(in)) continue;
        status = 1;
        // With inputs a, b and c, a missing b still lets c be converted, with status 1 at the end.
        // If b opens but fails in the middle, c is not started.
        if (!converter.unopened()) break;  // as iconv: nothing after text that failed
    }
    return status;
}

// Any failing input, even one that cannot be opened, ends the run here, because OUT is replaced
// only by a complete result.
int convert_to_file(const Request &request) {
    // Outlives out, which closes its stream.
    auto buffer = std::make_unique_for_overwrite<char[]>(kStreamBuffer);
    AtomicOutput out;
    if (!out.open(request.output)) return failure("convert", request.output, std::strerror(errno));
    std::setvbuf(out.stream(), buffer.get(), _IOFBF, kStreamBuffer);
    {
        // The inner block ends the Converter and its progress bar before the output is committed.
        Converter converter(request, out.stream(), request.output.c_str());
        for (const std::string &in : request.inputs) {
            if (converter.convert(in)) continue;
            out.discard();  // OUT stays as it was
            return 1;
        }
    }
    if (!out.commit()) return failure("convert", request.output, std::strerror(errno));
    return 0;
}

}  // namespace

int cmd_convert(const Args &args) {
    ParsedArgs parsed;
    if (int status = parse_command("convert", args, kOptions, kHelp, parsed); status >= 0)
        return status;
    // Tested before read_request, which would otherwise demand -f and -t.
    if (has_option(parsed, "list")) {
        print_codeset_names(stdout);
        return 0;
    }
    Request request;
    // The two status conventions differ: parse_command returns a negative value to go on,
    // read_request returns 0.
    if (int status = read_request(parsed, request)) return status;
    return request.output.empty() ? convert_to_stdout(request) : convert_to_file(request);
}

}  // namespace mbkit::tool
