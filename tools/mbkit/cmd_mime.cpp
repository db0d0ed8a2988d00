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
#include "mime_words.h"
#include "options.h"

namespace mbkit::tool {

namespace {

// Encodes text as MIME words for mail headers, or decodes such words or quoted-printable bodies.
// cmd_mime picks the direction from the first argument, and encode and decode each parse the rest
// with their own option table. encode settles the source and mail codesets, then sends the joined
// arguments or each input line through print_encoded. decode goes through its inputs one by one,
// line by line for quoted-printable but as a whole for encoded words, and carries on after an
// input that fails.
constexpr const char *kHelp =
    "usage: mbkit mime encode [-s SOURCE] [-m MAIL] [TEXT]...\n"
    "       mbkit mime decode [-t CODESET] [FILE|-]...\n"
    "       mbkit mime decode -q [FILE|-]...\n\n"
    "encode: writes TEXT (the arguments joined by spaces) as MIME encoded words for\n"
    "a mail header; without TEXT, each line of standard input is encoded on its own.\n"
    "Japanese mail (iso-2022-jp) gets base64 words, every other codeset quoted words;\n"
    "the words after the first start continuation lines.\n"
    "  -s, --source NAME   codeset of the text (default utf8)\n"
    "  -m, --mail NAME     codeset of the mail (default: the mail codeset the library\n"
    "                      chooses for the source, e.g. iso-2022-jp for sjis); one\n"
    "                      that mail is not sent in (sjis, euc-jp) is refused\n\n"
    "decode: decodes the RFC 2047 encoded words (B and Q, in any charset ICU\n"
    "knows) of each FILE (standard input when none is given, and for \"-\") to\n"
    "standard output, joining adjacent words; the text around them is copied.\n"
    "  -t, --to NAME       codeset of the decoded words (default utf-8)\n"
    "  -q, --quoted-printable\n"
    "                      decode a quoted-printable body instead, joining soft\n"
    "                      line breaks (the bytes are not converted)\n\n"
    "  -h, --help          show this help\n\n"
    "Exit status: 0 success; 1 a file could not be read or the output not written;\n"
    "2 usage error.\n";

constexpr OptionSpec kEncodeOptions[] = {
    {"source", 's', true}, {"mail", 'm', true}, {"help", 'h', false}};
constexpr OptionSpec kDecodeOptions[] = {
    {"to", 't', true}, {"quoted-printable", 'q', false}, {"help", 'h', false}};

constexpr int kUtf8 = MBKIT_CS_UTF8;
constexpr int kWestern = MBKIT_CS_WINDOWS_1252;
constexpr int kLatin1 = MBKIT_CS_ISO_8859_1;

// Room mbmimeencode needs for src: the base64 words grow most.
std::size_t encoded_room(std::size_t src_bytes) {
    // mbmimeencode is given no buffer size, so this bound must hold for every source and mail
    // codeset. Ten bytes of text get 464 bytes, and the constant 64 leaves room even for empty
    // text.
    return 40 * src_bytes + 64;
}

void print_encoded(const std::string &text, int mail, int source) {
    std::vector<char> dst(encoded_room(text.size()));
    mbmimeencode(dst.data(), text.c_str(), mail, source);
    std::printf("%s\n", dst.data());
}

// Reads one line of any length without its line end; false at end of input.
bool read_line(FILE *in, std::string &line, bool &had_newline) {
    // A blank line returns true with line empty, so only the return value marks the end. A last
    // line "abc" without a line feed still returns true, with had_newline false, and the next call
    // returns false.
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
    return !line.empty();
}

int encode(const Args &args) {
    ParsedArgs parsed;
    if (int status = parse_command("mime", args, kEncodeOptions, kHelp, parsed); status >= 0)
        return status;
    // -1 marks a mail codeset not given; the default depends on the source, so it is chosen after
    // the loop and the order of -s and -m does not matter.
    int source = kUtf8, mail = -1;
    for (const ParsedOption &o : parsed.options) {
        bool is_source = std::strcmp(o.spec->long_name, "source") == 0;
        ToolCodeset c;
        if (!codeset_argument("mime", is_source ? "-s" : "-m", o.value, c)) return 2;
        if (c.id < 0)
            return usage_error("mime", "the library has no codeset for " + o.value +
                                           "; words are encoded in its own codesets");
        // Latin-1 is the library's Western codeset in mail (MIME name iso-8859-1).
        (is_source ? source : mail) = c.id == kLatin1 ? kWestern : c.id;
    }
    if (mail < 0) mail = mbmailcodeset(source);
    // A codeset fit for mail is one that mbmailcodeset maps to itself. For sjis it gives
    // iso-2022-jp, so "-m sjis" is refused and the message names the codeset to use.
    if (mbmailcodeset(mail) != mail)  // mail goes out only in the mail codesets
        return usage_error("mime", display_name(mail) +
                                       " is not a mail codeset (mail for it goes as " +
                                       display_name(mbmailcodeset(mail)) + ")");
    mbsetcodeset(source);  // words are cut between characters of the source
    if (!parsed.operands.empty()) {
        std::string text;
        for (const std::string &word : parsed.operands)
            text += (text.empty() ? "" : " ") + word;
        print_encoded(text, mail, source);
        return 0;  // standard output is flushed and checked when the tool exits
    }
    std::string line;
    bool had_newline;
    while (read_line(stdin, line, had_newline)) {
        // Removes the carriage return of a CRLF line end, which would otherwise be encoded as part
        // of the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        print_encoded(line, mail, source);
    }
    // read_line returns false for a read error as well as for end of input, so the stream is asked
    // which it was.
    if (std::ferror(stdin)) return failure("mime", "standard input", std::strerror(errno));
    return 0;
}

// Whether a raw quoted-printable line (without its line feed) ends in a
// soft line break: "=" as its last character, before an optional CR.
bool soft_break(const std::string &line) {
    std::size_t end = line.size();
    // For "abc=" followed by CR, end drops from 5 to 4 and the character before it is "=", so the
    // break is soft. The end > 0 tests keep an empty line, or one holding just the CR, from being
    // read before its start.
    if (end > 0 && line[end - 1] == '\r') --end;
    return end > 0 && line[end - 1] == '=';
}

bool decode_quoted_printable(FILE *in) {
    std::string line, decoded;
    bool had_newline;
    while (read_line(in, line, had_newline)) {
        decoded.clear();
        mime::decode_quoted_printable_line(line.c_str(), decoded);
        // The line feed that read_line took off is put back only for a hard break: "ab=" and "cd"
        // on two lines come out as "abcd". A last line that had no line feed gets none.
        if (had_newline && !soft_break(line)) decoded += '\n';
        std::fwrite(decoded.data(), 1, decoded.size(), stdout);
    }
    return !std::ferror(in);
}

// Decodes the encoded words of all of in; false on a read error. A charset
// no converter is found for sets status to 1 after a message.
bool decode_words(FILE *in, const char *name, const char *target, int &status) {
    std::string text;
    char buf[65536];
    std::size_t n;
    // The whole input is gathered before decoding, since an encoded word, or two adjacent ones to
    // be joined, could lie across the border of two reads.
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        text.append(buf, n);
    if (std::ferror(in)) return false;
    WordsDecoded decoded = decode_encoded_words(text, target);
    std::fwrite(decoded.text.data(), 1, decoded.text.size(), stdout);
    // An unknown charset is not a read error: the text has been written and true is returned, so
    // the failure reaches the caller through status alone.
    if (!decoded.unknown_charset.empty())
        status =
            failure("mime", name,
                    "unknown charset '" + decoded.unknown_charset + "'; its words stay encoded");
    return true;
}

int decode(const Args &args) {
    ParsedArgs parsed;
    if (int status = parse_command("mime", args, kDecodeOptions, kHelp, parsed); status >= 0)
        return status;
    bool quoted_printable = has_option(parsed, "quoted-printable");
    ToolCodeset target;
    // The default when -t is absent; decode_words passes it on as the target converter.
    target.icu = "UTF-8";
    for (const ParsedOption &o : parsed.options)
        if (std::strcmp(o.spec->long_name, "to") == 0 &&
            !codeset_argument("mime", "-t", o.value, target))
            return 2;
    // Compares the converter chosen, not the presence of -t, so -q is refused only when the target
    // is something other than UTF-8.
    if (quoted_printable && std::strcmp(target.icu, "UTF-8") != 0)
        return usage_error("mime", "-t does not go with -q");
    std::vector<std::string> inputs = parsed.operands;
    if (inputs.empty()) inputs.emplace_back("-");
    int status = 0;
    for (const std::string &path : inputs) {
        bool is_stdin = path == "-";
        const char *name = is_stdin ? "standard input" : path.c_str();
        FILE *in = is_stdin ? stdin : std::fopen(path.c_str(), "rb");
        // A file that did not open skips the decoding and shares the message below with one that
        // failed while being read.
        bool ok = in != nullptr && (quoted_printable ? decode_quoted_printable(in)
                                                     : decode_words(in, name, target.icu, status));
        // status is only ever set on a failure and never back to 0, so one bad input decides the
        // exit status even when later ones succeed.
        if (!ok) status = failure("mime", name, std::strerror(errno));
        // Standard input is left open, as it does not belong to this loop.
        if (in != nullptr && !is_stdin) std::fclose(in);
    }
    return status;
}

}  // namespace

int cmd_mime(const Args &args) {
    if (args.empty()) return usage_error("mime", "missing 'encode' or 'decode'");
    const std::string &action = args[0];
    if (action == "--help" || action == "-h") return print_help(kHelp);
    // The action word is taken off first, as the option parser would otherwise count it among the
    // operands and encode it as text or open it as a file.
    Args rest(args.begin() + 1, args.end());
    if (action == "encode") return encode(rest);
    if (action == "decode") return decode(rest);
    return usage_error("mime", "unknown action '" + action + "' (encode or decode)");
}

}  // namespace mbkit::tool
