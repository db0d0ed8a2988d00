/*
 * Replaces the encoded words in header text by their decoded characters and copies the rest.
 * Decoder::run walks from one "=?" to the next; parse_word checks and decodes a word, and its
 * octets gather in pending_ while neighbouring words share a charset. flush then converts the
 * gathered octets at once with a fresh IcuTranscoder and appends them to the result. It must run
 * before any later plain text is appended, or the output would be out of order.
 */
#include "mime_words.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "codeset_names.h"
#include "escape_sequence.h"
#include "icu_transcoder.h"

namespace mbkit::tool {

namespace {

struct Word {
    std::size_t end = 0;  // just behind "?="
    std::string charset;  // without an RFC 2231 language suffix
    std::string bytes;    // the decoded octets
};

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool decode_b(const std::string &in, std::string &out) {
    // Six bits enter per digit and a byte leaves once eight are there: "QQ" gives 16, then 16 * 64
    // + 16 = 1040 with 12 bits held, and 1040 >> 4 is 65, "A". The 4 bits left over are dropped.
    unsigned bits = 0;
    int count = 0;
    std::size_t i = 0;
    for (; i < in.size() && in[i] != '='; ++i) {
        int v = base64_value(in[i]);
        if (v < 0) return false;
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    for (; i < in.size(); ++i)
        if (in[i] != '=') return false;
    return true;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool decode_q(const std::string &in, std::string &out) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '_') {
            out += ' ';
        } else if (c == '=') {
            // Both digits must lie inside the word: "=4" fails, while "=41" gives 4 * 16 + 1 = 65.
            if (i + 2 >= in.size()) return false;
            int hi = hex_value(in[i + 1]);
            int lo = hex_value(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

// The encoded word starting at text[at] ("=?"), if it is one.
bool parse_word(const std::string &text, std::size_t at, Word &word) {
    std::size_t q1 = text.find('?', at + 2);
    if (q1 == std::string::npos || q1 == at + 2 || q1 + 2 >= text.size()) return false;
    if (text[q1 + 2] != '?') return false;
    char encoding = static_cast<char>(std::toupper(static_cast<unsigned char>(text[q1 + 1])));
    if (encoding != 'B' && encoding != 'Q') return false;
    // The search starts behind the question mark that follows the encoding; one place earlier,
    // "?Q?=41" would seem to close the word at once.
    std::size_t close = text.find("?=", q1 + 3);
    if (close == std::string::npos) return false;
    std::string charset = text.substr(at + 2, q1 - at - 2);
    std::string encoded = text.substr(q1 + 3, close - q1 - 3);
    for (char c : charset + encoded)
        if (std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    word.charset = charset.substr(0, charset.find('*'));
    word.bytes.clear();
    bool ok = encoding == 'B' ? decode_b(encoded, word.bytes) : decode_q(encoded, word.bytes);
    word.end = close + 2;
    return ok;
}

// In ISO-2022 text an escape sequence directly followed by another one is
// redundant, and ICU's decoder reads the empty segment between them as an
// error. Encoded words each start with the designation they need (words of
// the library's encoder included), so joined words hold such pairs.
void drop_redundant_escapes(std::string &bytes) {
    auto escape_at = [&bytes](std::size_t i) {
        return escape_length(bytes.data() + i, bytes.size() - i);
    };
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t len = escape_at(i);
        // At the end of bytes escape_at has nothing to read and returns 0, so a final sequence is
        // kept. Between two joined words, ESC ( B ESC $ B becomes ESC $ B.
        if (len != 0 && escape_at(i + len) != 0) {
            i += len;  // the next sequence replaces this one
            continue;
        }
        std::size_t step = len != 0 ? len : 1;
        out.append(bytes, i, step);
        i += step;
    }
    bytes.swap(out);
}

bool is_iso2022(const std::string &charset) {
    return charset.size() >= 8 && strncasecmp(charset.c_str(), "iso-2022", 8) == 0;
}

// True for an empty range too, so words standing side by side without a space count as adjacent.
bool only_space(const std::string &text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') return false;
    return true;
}

// The ICU converter for a MIME charset name: the tool's own table first
// (its names include the library's "cp-1250" forms), then ICU's aliases.
std::string converter_for(const std::string &charset) {
    ToolCodeset c;
    if (find_codeset(charset, c)) return c.icu;
    return charset;
}

class Decoder {
  public:
    Decoder(const std::string &text, const char *target) : text_(text), target_(target) {}

    WordsDecoded run() {
        std::size_t pos = 0;  // text before it has been passed on
        bool after_word = false;
        for (std::size_t at = text_.find("=?"); at != std::string::npos;
             at = text_.find("=?", at + 1)) {
            if (at < pos) continue;
            Word word;
            // After a failed candidate pos stays where it was, so its text is copied unchanged
            // with the next plain stretch.
            if (!parse_word(text_, at, word)) continue;
            // White space between two words is dropped even when their charsets differ. Any other
            // gap ends the run of words, so the pending octets are flushed first and the gap
            // follows them.
            if (!(after_word && only_space(text_, pos, at))) {
                flush();
                result_.text.append(text_, pos, at - pos);
            }
            // Octets of one charset stay together, so a character split over two words survives:
            // E3 81 in one UTF-8 word and 82 in the next convert as one U+3042.
            if (!pending_.empty() && strcasecmp_ascii(pending_charset_, word.charset) != 0) flush();
            if (pending_.empty()) pending_start_ = at;
            pending_charset_ = word.charset;
            pending_ += word.bytes;
            pending_end_ = word.end;
            pos = word.end;
            after_word = true;
            at = word.end - 1;
        }
        flush();
        result_.text.append(text_, pos, std::string::npos);
        return result_;
    }

  private:
    static int strcasecmp_ascii(const std::string &a, const std::string &b) {
        if (a.size() != b.size()) return 1;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return 1;
        return 0;
    }

    void flush() {
        // The end position tells whether words wait, not pending_, since a word may decode to no
        // octets while its end is never 0.
        if (pending_end_ == 0) return;
        std::string icu = converter_for(pending_charset_);
        IcuTranscoder cnv(icu.c_str(), target_, IcuTranscoder::Mode::kSubstitute, false);
        if (!cnv.open_error().empty()) {
            if (result_.unknown_charset.empty()) result_.unknown_charset = pending_charset_;
            result_.text.append(text_, pending_start_, pending_end_ - pending_start_);
        } else {
            if (is_iso2022(pending_charset_)) drop_redundant_escapes(pending_);
            // The run is a complete text, so last is true and a character cut off at its end is
            // counted and substituted.
            cnv.feed(pending_.data(), pending_.size(), true, &result_.text);
            result_.replaced += cnv.log().count;
        }
        pending_.clear();
        pending_end_ = 0;
    }

    // Only a reference and a pointer are held, so the caller's text and target must outlive the
    // Decoder.
    const std::string &text_;
    const char *target_;
    WordsDecoded result_;
    std::string pending_, pending_charset_;
    std::size_t pending_start_ = 0, pending_end_ = 0;
};

}  // namespace

WordsDecoded decode_encoded_words(const std::string &text, const char *target) {
    return Decoder(text, target).run();
}

}  // namespace mbkit::tool
