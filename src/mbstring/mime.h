// MIME header words: internal pieces of mbmimeencode and the quoted-printable
// line decoder used by the decoding line reader.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Whether the mail form is a stateful ISO-2022 codeset other than
// ISO-2022-JP (ISO-2022-CN, ISO-2022-KR).
bool is_iso2022_form(int codeset);

// The quoted words of src (in codeset from) for an ISO-2022-CN or
// ISO-2022-KR mail form. Every word is converted on its own: it carries its
// own designations, holds whole characters and ends in the initial state, so
// a reader decodes each word alone.
void encode_iso2022_quoted_words(const char *src, int from, const MailForm &form, std::string &out);

// A quoted line ends once this long, and never grows beyond kQuotedLineMax.
inline constexpr size_t kQuotedLine = 50;
inline constexpr size_t kQuotedLineMax = 52;

// Appends byte b to a quoted word's body: printable bytes other than '=',
// '?' and '_' as they are, every other byte as "=XX".
void append_quoted_byte(uint8_t b, std::string &line);

// Appends one quoted word with the given body, after a fold when out already
// holds a word.
void append_quoted_word(const char *label, const std::string &body, std::string &out);

// The fold between two encoded words: newline, space, tab.
inline constexpr const char *kFold = "\n \t";

// Decodes one quoted-printable line into out (appending): "=XX" gives the
// byte, "=" before a line end is a soft line break, printable bytes and tab
// are copied, other bytes dropped; a line end stops. Never reads past the NUL.
void decode_quoted_printable_line(const char *line, std::string &out);

}  // namespace mbkit::mime
