// MIME header words: internal pieces of mbmimeencode and the quoted-printable
// line decoder used by the decoding line reader.
#pragma once

#include <cstddef>
#include <string>

namespace mbkit::mime {

// What a mail codeset's words carry: the charset label written into each
// word and the codeset whose bytes the words hold. The two always agree, so a
// standard reader decodes the words into the characters that were sent.
struct MailForm {
    const char *label;
    int codeset;
};
MailForm mail_form(int mail_codeset);

// Converts src from codeset from into codeset to for a mail word, appending
// to out. Unlike a plain copy, codesets of different repertoires are always
// converted (through ICU where the engine only copies), stateful targets end
// in their initial state, and Japanese half-width katakana from UTF-8 become
// full-width characters, as they do from Shift_JIS and EUC-JP.
void convert_for_mail(const std::string &src, int from, int to, std::string &out);

// The base64 ("B") words of text in codeset from, for ISO-2022-JP mail.
void encode_base64_words(const char *src, int from, const char *label, std::string &out);

// The quoted ("Q") words of text already in the mail codeset.
void encode_quoted_words(const std::string &text, int codeset, const char *label, std::string &out);

// The fold between two encoded words: newline, space, tab.
inline constexpr const char *kFold = "\n \t";

// Decodes one quoted-printable line into out (appending): "=XX" gives the
// byte, "=" before a line end is a soft line break, printable bytes and tab
// are copied, other bytes dropped; a line end stops. Never reads past the NUL.
void decode_quoted_printable_line(const char *line, std::string &out);

}  // namespace mbkit::mime
