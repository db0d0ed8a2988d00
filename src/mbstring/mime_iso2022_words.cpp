// Quoted words of ISO-2022-CN and ISO-2022-KR mail. A stateful text cut by
// byte count leaves later words without their designations and can split a
// character, so these words are cut in the source text instead, at character
// boundaries, and each word's characters are converted on their own.
#include <string>

#include "codeset/registry.h"
#include "mbstring/mime.h"

namespace mbkit::mime {

namespace {

std::string quoted_conversion(const std::string &src, int from, int to) {
    std::string converted;
    convert_for_mail(src, from, to, converted);
    std::string body;
    for (char c : converted)
        append_quoted_byte(static_cast<uint8_t>(c), body);
    return body;
}

}  // namespace

bool is_iso2022_form(int codeset) {
    const codeset::CodesetDescriptor *d = codeset::find_descriptor(codeset);
    return d != nullptr && (d->flags & codeset::kFlagIso2022) && codeset != MBKIT_CS_ISO_2022_JP;
}

void encode_iso2022_quoted_words(const char *src, int from, const MailForm &form,
                                 std::string &out) {
    // A stateful or wide source cannot be cut by characters: it goes through
    // UTF-8 first.
    std::string text = src;
    if (codeset::descriptor_or_western(from).max_char_length == 0) {
        text.clear();
        convert_for_mail(src, from, MBKIT_CS_UTF8, text);
        from = MBKIT_CS_UTF8;
    }
    const codeset::CodesetDescriptor &d = codeset::descriptor_or_western(from);
    std::string word_source, word;  // the word in progress: its source and its body
    auto flush = [&] {
        if (!word.empty()) append_quoted_word(form.label, word, out);
        word_source.clear();
        word.clear();
    };
    const char *p = text.c_str();
    const char *end = p + text.size();
    while (p < end) {
        uint64_t n = codeset::step(d, p, static_cast<uint64_t>(end - p), 1).bytes;
        if (n == 0) n = 1;  // an invalid byte stands alone
        const std::string character(p, n);
        std::string longer = quoted_conversion(word_source + character, from, form.codeset);
        if (!word.empty() && longer.size() > kQuotedLineMax) {
            flush();
            longer = quoted_conversion(character, from, form.codeset);
        }
        word_source += character;
        word = longer;
        if (word.size() >= kQuotedLine) flush();
        p += n;
    }
    flush();
}

}  // namespace mbkit::mime
