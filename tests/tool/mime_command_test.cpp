// mbkit mime: header words encoded, quoted-printable decoded, and the two
// together giving back the text.
#include <gtest/gtest.h>

#include <string>

#include "run_tool.h"

namespace {

using mbkit::test::quote;
using mbkit::test::run_tool;
using mbkit::test::ScratchDir;

// The encoded text of each quoted word of a header, one per line.
std::string quoted_bodies(const std::string &header) {
    std::string bodies;
    for (std::size_t at = 0; (at = header.find("?Q?", at)) != std::string::npos;) {
        // The search starts after the separator. In "?Q?=E6" the last question mark and the first
        // escape would otherwise look like the closing "?=". A body "ok=3F" is added as "ok=3F="
        // and a newline.
        std::size_t end = header.find("?=", at + 3);
        bodies += header.substr(at + 3, end - at - 3) + "=\n";  // soft breaks join them
        at = end;
    }
    return bodies;
}

TEST(MimeCommand, EncodesArgumentsAndLinesOfStandardInput) {
    auto run = run_tool("mime encode " +
                        quote("Gr\xC3\xBC\xC3\x9F"
                              "e aus") +
                        " K\xC3\xB6ln");
    EXPECT_EQ(run.status, 0) << run.err;
    // Two arguments are joined by one space before encoding, so the space between them appears as
    // =20, like the one inside the first argument.
    EXPECT_EQ(run.out, "=?UTF-8?Q?Gr=C3=BC=C3=9Fe=20aus=20K=C3=B6ln?=\n");
    auto latin = run_tool("mime encode -s utf8 -m iso-8859-1",
                          "Gr\xC3\xBC\xC3\x9F"
                          "e\nok?\n");
    // Each input line becomes a header of its own. The two UTF-8 bytes of ü turn into the single
    // FC of ISO 8859-1, and a plain question mark is escaped as 3F because it delimits the parts
    // of an encoded word.
    EXPECT_EQ(latin.out, "=?iso-8859-1?Q?Gr=FC=DFe?=\n=?iso-8859-1?Q?ok=3F?=\n");
    auto japanese = run_tool("mime encode -s sjis", "\x93\xFA\x96\x7B");  // 日本 in Shift_JIS
    // With no -m given, this Shift_JIS input goes out as an iso-2022-jp word in B form. Only the
    // start of the word is compared.
    EXPECT_EQ(japanese.out.rfind("=?iso-2022-jp?B?GyRC", 0), 0u) << japanese.out;
}

TEST(MimeCommand, DecodeJoinsSoftLineBreaks) {
    // Covers a soft break inside a word, escapes for plain ASCII, an escaped equals sign, and a
    // final "=" with no newline after it, which is dropped.
    auto run = run_tool("mime decode -q", "Gr=C3=BC=\nsse\n=41=42 x=3D\nlast=");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Gr\xC3\xBCsse\nAB x=\nlast");
    ScratchDir dir;
    std::string path = dir.write("qp", "a=\r\nb\r\n");
    // The soft break is recognized with CRLF as well, and the CRLF that ends the text comes out as
    // a plain newline.
    EXPECT_EQ(run_tool("mime decode --quoted-printable " + quote(path)).out, "ab\n");
}

// Encoded words, B and Q, in charsets ICU knows; adjacent words are joined
// (a character split between two words comes out whole) and the space
// between them goes; other text stays.
TEST(MimeCommand, DecodesEncodedWords) {
    struct Case {
        const char *args;
        std::string in, out;
    };
    // In the split case E6 97 ends one word and A5 begins the next, so bytes must be joined before
    // conversion. The cp-1251 row shows that the space between two words goes while the one before
    // "y" stays. An underscore in a Q word means a space, an unfinished word passes through, and
    // the language tag after "*" is ignored.
    const Case cases[] = {
        {"", "Subject: =?UTF-8?B?5pel5pys?= ok\n", "Subject: \xE6\x97\xA5\xE6\x9C\xAC ok\n"},
        {"", "=?iso-8859-1?q?Gr=FC=DFe_aus?=",
         "Gr\xC3\xBC\xC3\x9F"
         "e aus"},
        {"", "=?UTF-8?Q?=E6=97?=\n =?UTF-8?Q?=A5?=", "\xE6\x97\xA5"},
        {"", "=?ISO-2022-JP?B?GyRCRnxLXCRHJDkbKEI=?=",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x81\xA7\xE3\x81\x99"},
        {"", "=?cp-1251?Q?=C0?= =?utf-8?Q?x?= y", "\xD0\x90x y"},
        {"", "a =?bogus word", "a =?bogus word"},
        {"-t sjis", "=?utf-8?b?44GC?=", "\x82\xA0"},
        {"", "=?UTF-8*en?Q?hi?=", "hi"},
    };
    for (const Case &c : cases) {
        auto run = run_tool(std::string("mime decode ") + c.args, c.in);
        EXPECT_EQ(run.status, 0) << c.in << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.in;
    }
    auto unknown = run_tool("mime decode", "=?x-nothing?Q?a?=");
    EXPECT_EQ(unknown.status, 1);
    // A word in an unknown charset is written out as it came, so no text is lost, while the status
    // and the message still report it.
    EXPECT_EQ(unknown.out, "=?x-nothing?Q?a?=");
    EXPECT_NE(unknown.err.find("unknown charset 'x-nothing'"), std::string::npos) << unknown.err;
}

// The tool's own encode output decodes back to the text.
TEST(MimeCommand, EncodedOutputDecodesBack) {
    const std::string text =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E abc \xE3\x83\x86\xE3\x82\xAD"
        "\xE3\x82\xB9\xE3\x83\x88 Stra\xC3\x9F"
        "e";
    for (const char *mail : {"iso-2022-jp", "utf-8"}) {
        // For iso-2022-jp this text checks only that encode succeeds; the round trip in that
        // charset uses the text without ß below.
        auto encoded = run_tool(std::string("mime encode -m ") + mail, text + "\n");
        ASSERT_EQ(encoded.status, 0) << mail << ": " << encoded.err;
        if (std::string(mail) == "iso-2022-jp") continue;  // ß has no ISO-2022-JP form
        EXPECT_EQ(run_tool("mime decode", encoded.out).out, text + "\n") << mail;
    }
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E abc \xE3\x83\x86";
    auto jis = run_tool("mime encode -m iso-2022-jp", japanese + "\n");
    EXPECT_EQ(run_tool("mime decode", jis.out).out, japanese + "\n") << jis.out;
}

TEST(MimeCommand, QuotedWordsDecodeBackToTheText) {
    // The text holds "_", "=" and "?", which all have a meaning inside Q words, and is long enough
    // to need several of them.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text +=
            "Stra\xC3\x9F"
            "e_" +
            std::to_string(i) + " =? \xE6\x97\xA5\xE6\x9C\xAC ";
    auto encoded = run_tool("mime encode", text + "\n");
    ASSERT_EQ(encoded.status, 0);
    ASSERT_NE(encoded.out.find("\n \t=?UTF-8?Q?"), std::string::npos) << "several words";
    std::string bodies = quoted_bodies(encoded.out);
    // Plain quoted-printable leaves "_" alone, so this match also shows that spaces were written
    // as escapes and not as underscores. Each body ends in a soft break, hence no final newline,
    // unlike the decoded header below.
    EXPECT_EQ(run_tool("mime decode -q", bodies).out, text);
    EXPECT_EQ(run_tool("mime decode", encoded.out).out, text + "\n") << "the words themselves";
}

TEST(MimeCommand, UsageErrors) {
    // The last -m case is a charset that -s accepts as a source, so the names allowed for mail are
    // a separate, smaller choice.
    for (const char *args : {"mime", "mime frob", "mime encode -m koi8-r x",
                             "mime encode -m sjis x", "mime decode --bad"}) {
        auto run = run_tool(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("mbkit mime:"), std::string::npos) << args << ": " << run.err;
    }
    ScratchDir dir;
    auto missing = run_tool("mime decode " + quote(dir.file("none")));
    // A missing file is a failure of the run, status 1, not a usage error.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(dir.file("none") + ": No such file"), std::string::npos);
}

}  // namespace
