// mbkit mime: MIME encoded words for mail headers, and quoted-printable
// text decoded.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codeset_names.h"
#include "commands.h"
#include "mbkit/codeset.h"
#include "mbkit/mime.h"
#include "mbstring/mime.h"
#include "options.h"

namespace mbkit::tool {

namespace {

constexpr const char *kHelp =
    "usage: mbkit mime encode [-s SOURCE] [-m MAIL] [TEXT]...\n"
    "       mbkit mime decode [FILE|-]...\n\n"
    "encode: writes TEXT (the arguments joined by spaces) as MIME encoded words for\n"
    "a mail header; without TEXT, each line of standard input is encoded on its own.\n"
    "Japanese mail (iso-2022-jp) gets base64 words, every other codeset quoted words;\n"
    "the words after the first start continuation lines.\n"
    "  -s, --source NAME   codeset of the text (default utf8)\n"
    "  -m, --mail NAME     codeset of the mail (default: the mail codeset the library\n"
    "                      chooses for the source, e.g. iso-2022-jp for sjis); one\n"
    "                      that mail is not sent in (sjis, euc-jp) is refused\n\n"
    "decode: decodes quoted-printable lines of each FILE (standard input when none\n"
    "is given, and for \"-\") to standard output, joining soft line breaks.\n\n"
    "  -h, --help          show this help\n\n"
    "Exit status: 0 success; 1 a file could not be read or the output not written;\n"
    "2 usage error.\n";

constexpr OptionSpec kEncodeOptions[] = {
    {"source", 's', true}, {"mail", 'm', true}, {"help", 'h', false}};
constexpr OptionSpec kDecodeOptions[] = {{"help", 'h', false}};

// The codeset id taken for the text when -s is not given.
constexpr int kUtf8 = 65;

// Room mbmimeencode needs for src: the base64 words grow most.
std::size_t encoded_room(std::size_t src_bytes) {
    // The encoder is not told the size of its buffer, so this bound has to cover its longest
    // result. It grows with the input, 10 bytes giving 464, and the constant part leaves room even
    // for an empty text.
    return 40 * src_bytes + 64;
}

// The source codeset must already have been set with mbsetcodeset, as encode does, because the
// cuts between words depend on it.
void print_encoded(const std::string &text, int mail, int source) {
    std::vector<char> dst(encoded_room(text.size()));
    mbmimeencode(dst.data(), text.c_str(), mail, source);
    std::printf("%s\n", dst.data());
}

// Reads one line of any length without its line end; false at end of input.
bool read_line(FILE *in, std::string &line, bool &had_newline) {
    line.clear();
    had_newline = false;
    int c;
    while ((c = std::getc(in)) != EOF) {
        if (c == '\n') {
            had_newline = true;
            return true;
        }
        line += static_cast<char>(c);
    }
    // A last line without a line feed is still delivered, with had_newline false; the call after
    // it finds nothing and returns false. An empty line that has its line feed returns true above,
    // so it is not taken for the end of input.
    return !line.empty();
}

// Writes out what is still buffered, so that a failure to do so can reach the exit status.
int finish_output(const char *command) {
    if (std::fflush(stdout) == 0) return 0;
    return failure(std::string(command) + ": standard output", std::strerror(errno));
}

int encode(const Args &args) {
    ParsedArgs parsed;
    std::string error;
    if (!parse_args(args, kEncodeOptions, parsed, error)) return usage_error("mime", error);
    if (has_option(parsed, "help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    int source = kUtf8, mail = -1;
    for (const ParsedOption &o : parsed.options) {
        // Help has already returned, so an option that is not "source" can only be "mail".
        bool is_source = std::strcmp(o.spec->long_name, "source") == 0;
        int id = codeset_argument("mime", is_source ? "-s" : "-m", o.value);
        if (id < 0) return 2;
        (is_source ? source : mail) = id;
    }
    // The default is worked out after the loop, when the source is final, so it also follows an -s
    // that comes late on the command line.
    if (mail < 0) mail = mbmailcodeset(source);
    // A mail codeset is one that mbmailcodeset maps to itself. Given -m sjis, the mapping leads to
    // iso-2022-jp, the two ids differ and the request is refused.
    if (mbmailcodeset(mail) != mail)  // mail goes out only in the mail codesets
        return usage_error("mime", display_name(mail) +
                                       " is not a mail codeset (mail for it goes as " +
                                       display_name(mbmailcodeset(mail)) + ")");
    mbsetcodeset(source);  // words are cut between characters of the source
    if (!parsed.operands.empty()) {
        // The arguments form one text and give one header value, whereas each line of standard
        // input below gives its own.
        std::string text;
        for (const std::string &word : parsed.operands)
            text += (text.empty() ? "" : " ") + word;
        print_encoded(text, mail, source);
        return finish_output("mime encode");
    }
    std::string line;
    bool had_newline;
    while (read_line(stdin, line, had_newline)) {
        // Only the line feed was removed by read_line; the carriage return of a CR LF ending would
        // otherwise be encoded as part of the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        print_encoded(line, mail, source);
    }
    // The loop ends in the same way at the end of input and on a read error, and only the stream's
    // error flag tells them apart.
    if (std::ferror(stdin)) return failure("mime encode: standard input", std::strerror(errno));
    return finish_output("mime encode");
}

// Whether a raw quoted-printable line (without its line feed) ends in a
// soft line break: "=" as its last character, before an optional CR.
bool soft_break(const std::string &line) {
    std::size_t end = line.size();
    // For "abc=" with a CR, end drops from 5 to 4 and the character before it is "=", so the line
    // is joined to the next. "abc=3D" ends in "D" and is a full line.
    if (end > 0 && line[end - 1] == '\r') --end;
    return end > 0 && line[end - 1] == '=';
}

bool decode_stream(FILE *in) {
    std::string line, decoded;
    bool had_newline;
    while (read_line(in, line, had_newline)) {
        decoded.clear();
        mime::decode_quoted_printable_line(line.c_str(), decoded);
        // The line feed was taken off before decoding and is put back here, except after a soft
        // break, where the next line continues this one, and at the end of an input that had none.
        if (had_newline && !soft_break(line)) decoded += '\n';
        // The length is passed explicitly because decoded text may contain zero bytes, as from
        // "=00".
        std::fwrite(decoded.data(), 1, decoded.size(), stdout);
    }
    return !std::ferror(in);
}

int decode(const Args &args) {
    ParsedArgs parsed;
    std::string error;
    if (!parse_args(args, kDecodeOptions, parsed, error)) return usage_error("mime", error);
    if (has_option(parsed, "help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    std::vector<std::string> inputs = parsed.operands;
    if (inputs.empty()) inputs.emplace_back("-");
    int status = 0;
    for (const std::string &path : inputs) {
        bool is_stdin = path == "-";
        const char *name = is_stdin ? "standard input" : path.c_str();
        FILE *in = is_stdin ? stdin : std::fopen(path.c_str(), "rb");
        // Failing to open and failing to read share one message, and the loop then goes on with
        // the next input. A failed open skips decode_stream, which is why the close below tests
        // for null.
        if (in == nullptr || !decode_stream(in)) {
            status = failure("mime decode: " + std::string(name), std::strerror(errno));
        }
        if (in != nullptr && !is_stdin) std::fclose(in);
    }
    // The output is flushed even after a failed input, so the text of the other files is still
    // delivered; success here does not reset an earlier failure.
    if (finish_output("mime decode") != 0) status = 1;
    return status;
}

}  // namespace

int cmd_mime(const Args &args) {
    if (args.empty()) return usage_error("mime", "missing 'encode' or 'decode'");
    const std::string &action = args[0];
    if (action == "--help" || action == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // The action is cut off so that parse_args sees only its options and operands. It must be the
    // first argument: an option placed before it, other than help, is refused as an unknown
    // action.
    Args rest(args.begin() + 1, args.end());
    if (action == "encode") return encode(rest);
    if (action == "decode") return decode(rest);
    return usage_error("mime", "unknown action '" + action + "' (encode or decode)");
}

}  // namespace mbkit::tool
