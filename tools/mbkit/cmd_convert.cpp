// mbkit convert: files or standard input from one codeset into another.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "atomic_output.h"
#include "codeset/stream_convert.h"
#include "codeset_names.h"
#include "commands.h"
#include "mbkit/codeset.h"
#include "options.h"
#include "progress.h"

namespace mbkit::tool {

namespace {

constexpr const char *kHelp =
    "usage: mbkit convert -f FROM -t TO [-o OUT] [FILE|-]...\n"
    "       mbkit convert --list\n\n"
    "Converts each FILE (standard input when none is given, and for \"-\") from\n"
    "codeset FROM into codeset TO and writes them one after the other to standard\n"
    "output or to OUT. Text is converted in blocks that never split a character, so\n"
    "files of any size take the same little memory.\n\n"
    "Options:\n"
    "  -f, --from NAME    codeset of the input: sjis, Shift_JIS, euc-jp, iso-2022-jp,\n"
    "                     utf8, big5, euc-tw, cp1251, ISO-8859-2, ...\n"
    "  -t, --to NAME      codeset of the output\n"
    "  -o, --output OUT   write to OUT, which is replaced only when every input was\n"
    "                     converted (its permissions are kept)\n"
    "      --list         list the codeset names accepted\n"
    "  -h, --help         show this help\n\n"
    "A progress bar appears on standard error when it is a terminal and the input\n"
    "is larger than 8 MiB.\n\n"
    "Exit status: 0 success; 1 an input could not be read, the output not written,\n"
    "or the pair of codesets cannot be converted; 2 usage error.\n";

// The last field tells whether the option takes a value; a short name of 0 leaves only the long
// form.
constexpr OptionSpec kOptions[] = {
    {"from", 'f', true}, {"to", 't', true},    {"output", 'o', true},
    {"list", 0, false},  {"help", 'h', false},
};

constexpr const char *kStdin = "standard input";
constexpr const char *kStdout = "standard output";
constexpr std::size_t kStreamBuffer = 1 << 16;

// The ids stay -1 until the names are resolved. Once read_request has returned 0, both are valid
// and inputs has at least one entry.
struct Request {
    std::string from_name, to_name, output;
    int from = -1, to = -1;
    std::vector<std::string> inputs;
};

// Fills request from the parsed arguments; a usage error gives its status.
int read_request(const ParsedArgs &parsed, Request &request) {
    // Later options overwrite earlier ones, so of several -f, -t or -o the last counts.
    for (const ParsedOption &o : parsed.options) {
        std::string name = o.spec->long_name;
        if (name == "from") request.from_name = o.value;
        if (name == "to") request.to_name = o.value;
        if (name == "output") request.output = o.value;
    }
    if (request.from_name.empty()) return usage_error("convert", "missing -f FROM");
    if (request.to_name.empty()) return usage_error("convert", "missing -t TO");
    // An empty output later means standard output, so an -o with an empty name has to be refused
    // here or it would silently write there.
    if (has_option(parsed, "output") && request.output.empty())
        return usage_error("convert", "empty name for -o");
    request.from = codeset_argument("convert", "-f", request.from_name);
    if (request.from < 0) return 2;
    request.to = codeset_argument("convert", "-t", request.to_name);
    if (request.to < 0) return 2;
    request.inputs = parsed.operands;
    if (request.inputs.empty()) request.inputs.emplace_back("-");
    return 0;
}

// The size of a regular file, 0 for anything else (pipes, terminals).
uint64_t regular_size(const std::string &path) {
    struct stat st {};
    int rc = path == "-" ? fstat(0, &st) : stat(path.c_str(), &st);
    return rc == 0 && S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
}

// Only regular files count, so the total is what can be known beforehand: inputs of 5 MiB, a pipe
// and 4 MiB give 9 MiB. A file named twice is counted twice, as it is converted twice.
uint64_t total_size(const std::vector<std::string> &inputs) {
    uint64_t total = 0;
    for (const std::string &in : inputs)
        total += regular_size(in);
    return total;
}

// Sends the inputs one after another into a single output and keeps the byte count that lets one
// progress bar span them all. It refers to the request, the output stream and its name without
// owning them, so they must outlive it; it closes the inputs it opened but not the output.
class Converter {
  public:
    Converter(const Request &request, FILE *out, const char *out_name)
        : request_(request), out_(out), out_name_(out_name), bar_(total_size(request.inputs)) {}

    // Converts one input; false after a message naming the file.
    bool convert(const std::string &path) {
        bool is_stdin = path == "-";
        const char *name = is_stdin ? kStdin : path.c_str();
        FILE *in = is_stdin ? stdin : std::fopen(path.c_str(), "rb");
        if (in == nullptr) return report(name);
        // A buffer can be set only before the first operation on a stream, hence directly after
        // opening. Standard input keeps its default buffer.
        if (!is_stdin) std::setvbuf(in, nullptr, _IOFBF, kStreamBuffer);
        bar_.set_label(is_stdin ? "-" : path);
        codeset::Progress progress;
        // The callback stays empty when no bar is shown. The consumed count starts anew with each
        // input, so done_ adds the earlier ones: 1 MiB into the second file after a first of 5 MiB
        // is shown as 6 MiB.
        if (bar_.active()) progress = [this](uint64_t consumed) { bar_.update(done_ + consumed); };
        // Clearing errno makes a failure that sets none recognisable afterwards; it is then
        // reported as EIO instead of with a stale error from an earlier call.
        errno = 0;
        bool ok = codeset::convert_stream(in, out_, request_.from, request_.to, progress);
        // The error is saved at once, since the size lookup and fclose may change errno, and the
        // stream's error flag has to be read before the stream is closed.
        int saved = errno;
        bool read_failed = std::ferror(in) != 0;
        // The file's size is added rather than the bytes consumed, and after a failure too, so the
        // bar stays in step with total_size when the next input follows.
        done_ += regular_size(path);
        if (!is_stdin) std::fclose(in);
        if (ok) return true;
        errno = saved != 0 ? saved : EIO;
        // The input is blamed only if its own error flag is set; other failures are put down to
        // the output.
        return report(read_failed ? name : out_name_);
    }

  private:
    bool report(const char *what) {
        failure("convert: " + std::string(what), std::strerror(errno));
        return false;
    }

    const Request &request_;
    FILE *out_;
    const char *out_name_;
    ProgressBar bar_;
    uint64_t done_ = 0;
};

// A failed input sets the status to 1 but does not stop the later ones, unlike convert_to_file,
// which gives up at the first failure.
int convert_to_stdout(const Request &request) {
    std::setvbuf(stdout, nullptr, _IOFBF, kStreamBuffer);
    Converter converter(request, stdout, kStdout);
    int status = 0;
    for (const std::string &in : request.inputs)
        if (!converter.convert(in)) status = 1;
    // Up to a full buffer may still be waiting, so flushing here lets a write error reach the exit
    // status.
    if (std::fflush(stdout) != 0) {
        failure("convert: " + std::string(kStdout), std::strerror(errno));
        status = 1;
    }
    return status;
}

int convert_to_file(const Request &request) {
    AtomicOutput out;
    if (!out.open(request.output))
        return failure("convert: " + request.output, std::strerror(errno));
    std::setvbuf(out.stream(), nullptr, _IOFBF, kStreamBuffer);
    {
        // The inner block ends the converter and its progress bar before commit closes the stream
        // the converter points to.
        Converter converter(request, out.stream(), request.output.c_str());
        for (const std::string &in : request.inputs) {
            if (converter.convert(in)) continue;
            out.discard();  // OUT stays as it was
            return 1;
        }
    }
    if (!out.commit()) return failure("convert: " + request.output, std::strerror(errno));
    return 0;
}

}  // namespace

int cmd_convert(const Args &args) {
    ParsedArgs parsed;
    std::string error;
    if (!parse_args(args, kOptions, parsed, error)) return usage_error("convert", error);
    // Help and the name list are answered before read_request, which would otherwise demand -f and
    // -t.
    if (has_option(parsed, "help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (has_option(parsed, "list")) {
        print_codeset_names(stdout);
        return 0;
    }
    Request request;
    if (int status = read_request(parsed, request)) return status;
    // The pair is checked before an input or output is opened, so a refused conversion leaves OUT
    // untouched.
    if (!mbcanconvert(request.from, request.to))
        return failure("convert", "cannot convert from " + display_name(request.from) + " to " +
                                      display_name(request.to) +
                                      ": the library does not convert this pair of codesets");
    return request.output.empty() ? convert_to_stdout(request) : convert_to_file(request);
}

}  // namespace mbkit::tool
