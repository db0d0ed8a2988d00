// Encoded words for mail headers: base64 words for ISO-2022-JP mail and
// quoted words for every other charset, and the entry point.
#include <cstring>
#include <new>
#include <string>

#include "codeset/registry.h"
#include "mbkit/mime.h"
#include "mbstring/mime.h"

namespace mbkit::mime {

namespace {

constexpr char kEsc = '\x1B';
constexpr uint64_t kChunkBytes = 20;  // source bytes per base64 chunk
constexpr size_t kLongWord = 72;      // a base64 word this long is closed
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64_group(const char *g, size_t len) {
    auto b = [&](size_t i) { return i < len ? static_cast<uint8_t>(g[i]) : 0u; };
    uint32_t v = (b(0) << 16) | (b(1) << 8) | b(2);
    std::string out(4, '=');
    out[0] = kBase64[(v >> 18) & 63];
    out[1] = kBase64[(v >> 12) & 63];
    if (len > 1) out[2] = kBase64[(v >> 6) & 63];
    if (len > 2) out[3] = kBase64[v & 63];
    return out;
}

// One converted chunk: the bytes before its first escape sequence as plain
// text, then base64 words. Every word starts with an escape sequence (the one
// that opened it, or the remembered one) so that it does not depend on the
// character set left in force by the word before it.
void encode_chunk(const std::string &c, const std::string &label, std::string &out) {
    size_t esc = c.find(kEsc);
    out.append(c, 0, esc == std::string::npos ? c.size() : esc);
    if (esc == std::string::npos) return;
    const std::string open = "=?" + label + "?B?";
    const std::string reopen = std::string("?=") + kFold + open;
    out += open;
    size_t line = esc + label.size() + 5;
    bool just_opened = true, remember_next = true;
    std::string remembered;
    for (size_t i = esc; i < c.size();) {
        size_t len = 1;
        bool break_due = false;
        while (len < 3 && i + len < c.size()) {
            if (c[i + len] == kEsc) {
                break_due = true;  // an escape sequence only ever starts a group
                break;
            }
            ++len;
        }
        if (c[i] == kEsc && !just_opened) {
            out += reopen;
            line = label.size() + 6;
            remember_next = true;
        }
        std::string group = base64_group(c.data() + i, len);
        if (remember_next) remembered = group;
        remember_next = false;
        out += group;
        line += 4;
        just_opened = false;
        i += len;
        if (line >= kLongWord || break_due) {
            out += reopen + remembered;
            line = label.size() + 10;
            just_opened = true;
        }
    }
    out += "?=";
}

}  // namespace

void append_quoted_byte(uint8_t b, std::string &line) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (b >= 0x21 && b <= 0x7E && b != '=' && b != '?' && b != '_') {
        line += static_cast<char>(b);
    } else {
        line += '=';
        line += kHex[b >> 4];
        line += kHex[b & 15];
    }
}

void append_quoted_word(const char *label, const std::string &body, std::string &out) {
    if (!out.empty()) out += kFold;
    out += "=?";
    out += label;
    out += "?Q?" + body + "?=";
}

void encode_base64_words(const char *src, int from, const char *label, std::string &out) {
    const codeset::CodesetDescriptor &d = codeset::descriptor_or_western(from);
    const std::string lbl(label);
    bool first = true;
    while (*src != '\0') {
        // A chunk is a whole-character prefix of the source; a byte that
        // starts no valid character makes a chunk of its own, so the walk
        // always moves on.
        uint64_t n = codeset::step(d, src, kChunkBytes, codeset::kNoBound).bytes;
        if (n == 0) n = 1;
        std::string converted;
        convert_for_mail(std::string(src, n), from, 3, converted);
        src += n;
        if (!first) out += kFold;
        first = false;
        encode_chunk(converted, lbl, out);
    }
}

// Lines end behind a whole character of the mail codeset, so a multi-octet
// character is never split between two words.
void encode_quoted_words(const std::string &text, int codeset, const char *label,
                         std::string &out) {
    const codeset::CodesetDescriptor &d = codeset::descriptor_or_western(codeset);
    std::string line;
    auto flush = [&] {
        if (line.empty()) return;
        append_quoted_word(label, line, out);
        line.clear();
    };
    const char *p = text.c_str();
    const char *end = p + text.size();
    while (p < end) {
        uint64_t n = codeset::step(d, p, static_cast<uint64_t>(end - p), 1).bytes;
        if (n == 0) n = 1;  // an invalid byte or an embedded NUL stands alone
        std::string encoded;
        for (uint64_t i = 0; i < n; ++i)
            append_quoted_byte(static_cast<uint8_t>(p[i]), encoded);
        if (!line.empty() && line.size() + encoded.size() > kQuotedLineMax) flush();
        line += encoded;
        if (line.size() >= kQuotedLine) flush();
        p += n;
    }
    flush();
}

}  // namespace mbkit::mime

// dst has no size: callers give it room for 40 bytes per source byte plus 64.
// When memory for the work runs out, dst is the empty string.
extern "C" MBKIT_API char *mbmimeencode(char *dst, const char *src, int mail_codeset,
                                        int src_codeset) {
    if (dst == nullptr) return dst;
    *dst = '\0';
    if (src == nullptr) return dst;
    try {
        mbkit::mime::MailForm form = mbkit::mime::mail_form(mail_codeset);
        std::string out;
        if (mail_codeset == MBKIT_CS_ISO_2022_JP) {
            mbkit::mime::encode_base64_words(src, src_codeset, form.label, out);
        } else if (mbkit::mime::is_iso2022_form(form.codeset)) {
            mbkit::mime::encode_iso2022_quoted_words(src, src_codeset, form, out);
        } else {
            std::string converted;
            mbkit::mime::convert_for_mail(src, src_codeset, form.codeset, converted);
            mbkit::mime::encode_quoted_words(converted, form.codeset, form.label, out);
        }
        std::memcpy(dst, out.data(), out.size());
        dst[out.size()] = '\0';
    } catch (const std::bad_alloc &) {
        *dst = '\0';
    }
    return dst;
}
