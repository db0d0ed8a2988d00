// mbkit detect: the encoding of files. Byte order marks, ASCII and UTF-8 are
// recognised first; the library's Japanese detector judges the rest, and its
// answer stands only when the text decodes cleanly into Japanese text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codeset/registry.h"
#include "commands.h"
#include "mbkit/codeset.h"
#include "mbkit/legacy.h"
#include "options.h"
#include "text_sniff.h"

namespace mbkit::tool {

namespace {

constexpr const char *kHelp =
    "usage: mbkit detect [-b] [FILE|-]...\n\n"
    "Tells the encoding of each FILE (standard input when none is given, and for\n"
    "\"-\") and prints one line per file, \"FILE: NAME\", NAME being a name that\n"
    "'mbkit convert -f' accepts:\n"
    "  utf-8, utf-16le, utf-16be, utf-32le, utf-32be   a byte order mark\n"
    "  ascii                                 bytes 00 to 7F only\n"
    "  utf-8                                 valid UTF-8 with other characters\n"
    "  iso-2022-jp, euc-jp, shift_jis        Japanese text in that encoding\n"
    "  unknown                               none of these (Latin-1 text, binary\n"
    "                                        data, UTF-16 without a mark, ...)\n"
    "Only the first MiB of a file is read.\n\n"
    "Options:\n"
    "  -b, --brief   print the names without the file names\n"
    "  -h, --help    show this help\n\n"
    "Exit status: 0 every file was recognised; 1 a file is unknown or could not\n"
    "be read; 2 usage error.\n";

constexpr OptionSpec kOptions[] = {{"brief", 'b', false}, {"help", 'h', false}};

constexpr std::size_t kSample = 1 << 20;
constexpr const char *kUnknown = "unknown";

// The library detector's answers: 0 nothing decisive, 6 EUC-JP or
// Shift_JIS undecided, otherwise the codeset id found.
constexpr int kUndecided = MBKIT_CS_JAPANESE_UNDECIDED;

struct Candidate {
    int id;
    const char *name;
};

constexpr Candidate kJapanese[] = {
    {codeset::kIso2022JpId, "iso-2022-jp"},
    {codeset::kEucJpId, "euc-jp"},
    {codeset::kShiftJisId, "shift_jis"},
};

int library_answer(std::vector<char> &data) {
    if (data.empty()) return 0;
    FILE *mem = fmemopen(data.data(), data.size(), "rb");
    if (mem == nullptr) return 0;
    int answer = mbdetectjapanese(mem);
    std::fclose(mem);
    return answer;
}

// The Japanese encoding the detector names, confirmed by a clean decoding
// into mostly Japanese characters; of the two undecided ones, the one whose
// decoding holds more of them.
std::string japanese_answer(std::vector<char> &data) {
    int answer = library_answer(data);
    std::string best = kUnknown;
    double best_share = 0.5;  // at least half of the non-ASCII characters
    for (const Candidate &c : kJapanese) {
        bool asked = answer == c.id || (answer == kUndecided && c.id != codeset::kIso2022JpId);
        if (!asked) continue;
        const char *icu = codeset::g_table.by_id[c.id]->converter;
        double share = japanese_share(icu, data.data(), data.size());
        bool escapes_only = c.id == codeset::kIso2022JpId && share == 0;
        if (share > best_share || (escapes_only && share >= 0 && best == kUnknown)) {
            best = c.name;
            best_share = share;
        }
    }
    return best;
}

std::string classify(std::vector<char> &data) {
    std::string bom = bom_encoding(data.data(), data.size());
    if (!bom.empty()) return bom;
    if (looks_binary(data.data(), data.size())) return kUnknown;
    if (is_ascii(data.data(), data.size())) {
        if (std::memchr(data.data(), 0x1B, data.size()) == nullptr) return "ascii";
        std::string jis = japanese_answer(data);
        return jis == kUnknown ? "ascii" : jis;
    }
    if (is_utf8(data.data(), data.size())) return "utf-8";
    return japanese_answer(data);
}

bool read_sample(FILE *in, std::vector<char> &data) {
    data.resize(kSample);
    std::size_t n = std::fread(data.data(), 1, kSample, in);
    data.resize(n);
    return !std::ferror(in);
}

// Detects one input: 0, 1 when it is unknown or unreadable.
int detect(const std::string &path, bool brief) {
    bool is_stdin = path == "-";
    const char *name = is_stdin ? "standard input" : path.c_str();
    FILE *in = is_stdin ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) return failure("detect", name, std::strerror(errno));
    std::vector<char> data;
    bool ok = read_sample(in, data);
    int saved = errno != 0 ? errno : EIO;
    if (!is_stdin) std::fclose(in);
    if (!ok) return failure("detect", name, std::strerror(saved));
    std::string answer = classify(data);
    if (brief)
        std::printf("%s\n", answer.c_str());
    else
        std::printf("%s: %s\n", is_stdin ? "-" : path.c_str(), answer.c_str());
    return answer == kUnknown ? 1 : 0;
}

}  // namespace

int cmd_detect(const Args &args) {
    ParsedArgs parsed;
    if (int status = parse_command("detect", args, kOptions, kHelp, parsed); status >= 0)
        return status;
    bool brief = has_option(parsed, "brief");
    std::vector<std::string> inputs = parsed.operands;
    if (inputs.empty()) inputs.emplace_back("-");
    int status = 0;
    for (const std::string &in : inputs)
        if (detect(in, brief) != 0) status = 1;
    return status;
}

}  // namespace mbkit::tool
