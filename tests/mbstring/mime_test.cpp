// MIME header words, mail codesets and the quoted-printable line decoder.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "codeset/registry.h"
#include "mbkit/codeset.h"
#include "mbkit/mime.h"
#include "mbstring/mime.h"
#include "support/scratch_dir.h"

namespace {

// The 0x7F fill means the encoder has to write its own terminator: the result is read back as a C
// string, and a zero-filled buffer would hide a missing NUL. The room is 40 bytes for each source
// byte plus 64, so an empty source still gets a buffer.
std::string encode(const std::string &src, int mail, int from) {
    std::vector<char> dst(40 * src.size() + 64, '\x7F');
    mbmimeencode(dst.data(), src.c_str(), mail, from);
    return dst.data();
}

// Cuts a header at each fold and keeps the pieces in order. The last piece is taken with a count
// near npos, which substr clips to the rest of the string, so text without a fold comes back as
// one element, and so does an empty string.
std::vector<std::string> split_words(const std::string &s) {
    std::vector<std::string> words;
    size_t pos = 0;
    for (;;) {
        size_t fold = s.find(mbkit::mime::kFold, pos);
        words.push_back(s.substr(pos, fold - pos));
        if (fold == std::string::npos) return words;
        // Skips the fold itself, which is taken to be three characters long; a kFold of another
        // length would need this number changed too.
        pos = fold + 3;
    }
}

// Decodes a header with Python's standard mail parser and returns UTF-8.
std::string python_decode(const std::string &header) {
    const mbkit::test::ScratchDir dir;
    std::string in = dir.file("header.txt");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before Python opens it. Folds inside the header must be valid continuation lines, or
    // the parser would end the subject at the first one.
    std::ofstream(in, std::ios::binary) << "Subject: " << header << "\n\nbody\n";
    std::string cmd =
        "python3 -c \"import email,email.policy,sys;"
        "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default);"
        "sys.stdout.buffer.write(str(m['Subject']).encode('utf-8'))\" '" +
        in + "'";
    std::string out;
    // If the pipe cannot be opened the result stays empty, which shows up as a mismatch in the
    // calling test.
    if (FILE *p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Ill-formed input does not fail here: ICU's default callback puts U+FFFD in its place, so
// comparing the result with UTF-8 input reveals a broken sequence. Only a failing status gives "".
std::string icu_to_utf8(const std::string &src, const char *from) {
    std::vector<char> out(4 * src.size() + 4);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_convert("UTF-8", from, out.data(), static_cast<int32_t>(out.size()),
                             src.data(), static_cast<int32_t>(src.size()), &status);
    return U_SUCCESS(status) ? std::string(out.data(), n) : "";
}

TEST(MailTables, TransferCodesetAndSiblings) {
    EXPECT_STREQ(mbmimetransfer(3), "7bit");
    EXPECT_STREQ(mbmimetransfer(65), "8bit");
    EXPECT_STREQ(mbmimetransfer(-1), "8bit");
    // Pairs of a codeset and the codeset its mail is sent in. Several share one, as 4, 5 and 6 go
    // out as 3; ids outside the table, such as -5 and 99, give 0.
    const int mail[][2] = {{0, 0},   {3, 3},   {4, 3},   {5, 3},  {6, 3},   {14, 14},
                           {23, 14}, {17, 17}, {24, 17}, {7, 7},  {13, 13}, {65, 65},
                           {40, 40}, {64, 0},  {1, 0},   {41, 0}, {-5, 0},  {99, 0}};
    for (const auto &m : mail)
        EXPECT_EQ(mbmailcodeset(m[0]), m[1]) << m[0];
    // Triples of first argument, second argument and result: the second is returned if it counts
    // as a sibling of the first, else the first. The relation cannot be chained: 8 accepts 9 and 7
    // accepts 10, but 9 keeps itself when offered 10.
    const int sib[][3] = {{4, 5, 5}, {5, 4, 4},    {4, 7, 4},    {0, 5, 0},    {7, 10, 10},
                          {8, 9, 9}, {11, 13, 13}, {13, 12, 12}, {17, 24, 24}, {4, -1, 4},
                          {4, 0, 4}, {-1, -1, -1}, {9, 10, 9}};
    for (const auto &s : sib)
        EXPECT_EQ(mbmimesibling(s[0], s[1]), s[2]) << s[0] << "," << s[1];
}

TEST(QuotedWords, EscapesAndFolds) {
    // The literal is split because a hex escape takes every hex digit that follows, so "\xDFe"
    // would be read as one oversized escape. The kanji literal before "abc" further down is split
    // for the same reason.
    EXPECT_EQ(encode("Gr\xFC\xDF"
                     "e",
                     0, 0),
              "=?iso-8859-1?Q?Gr=FC=DFe?=");
    // These four characters have a meaning inside a Q word: "_" stands for a space, "=" starts an
    // escape and "?" delimits the fields. Left bare, they would decode differently.
    EXPECT_EQ(encode("a b?c_d=", 0, 0), "=?iso-8859-1?Q?a=20b=3Fc=5Fd=3D?=");
    EXPECT_EQ(encode("", 0, 0), "");
    std::string long_text(200, 'x');
    // The space becomes the three octets "=20", so the text takes 199 + 3 = 202 octets. At no more
    // than 52 a word that needs at least four words.
    long_text[10] = ' ';
    auto words = split_words(encode(long_text, 0, 0));
    ASSERT_GT(words.size(), 3u);
    for (const std::string &w : words) {
        ASSERT_EQ(w.rfind("=?iso-8859-1?Q?", 0), 0u) << w;
        // 17 is the 15 octets of "=?iso-8859-1?Q?" plus the 2 of "?=".
        size_t body = w.size() - 17;
        // The last word is recognised by its address, so the loop must bind by reference; a copy
        // would never match. It holds the remainder and may be short. The upper bound of 52 leaves
        // room for an escape that begins at octet 49.
        if (&w != &words.back()) {
            EXPECT_TRUE(body >= 50 && body <= 52) << w;
        }
    }
}

TEST(QuotedWords, MultiOctetCharactersStayWhole) {
    mbsetcodeset(65);
    std::string text;
    // Each pass adds 5 bytes, or 15 octets once quoted: 6 for the first character and 9 for the
    // second. Word ends therefore fall near both lengths.
    for (int i = 0; i < 40; ++i)
        text += "\xC3\xBC\xE6\x97\xA5";  // ü 日
    std::string header = encode(text, 65, 65);
    for (const std::string &w : split_words(header)) {
        std::string body = w.substr(10, w.size() - 12);  // "=?UTF-8?Q?" ... "?="
        EXPECT_LE(body.size(), 52u);
        // Each word decodes on its own into whole UTF-8 characters.
        std::string decoded;
        mbkit::mime::decode_quoted_printable_line(body.c_str(), decoded);
        // A word cut inside a character would come back with U+FFFD in it and differ from its
        // input.
        EXPECT_EQ(icu_to_utf8(decoded, "UTF-8"), decoded) << body;
    }
    EXPECT_EQ(python_decode(header), text);
}

TEST(QuotedWords, LabelsAgreeWithTheBytesSent) {
    // EUC-KR mail is labelled with its own name.
    std::string korean = "\xC7\xD1\xB1\xDB";  // 한글 in EUC-KR
    std::string h = encode(korean, 13, 13);
    EXPECT_EQ(h.rfind("=?euc-kr?Q?", 0), 0u) << h;
    EXPECT_EQ(python_decode(h), "\xED\x95\x9C\xEA\xB8\x80");
    // Shift_JIS words asked for directly carry their own name.
    h = encode("\x93\xFA\x96\x7B", 5, 5);
    EXPECT_EQ(h.rfind("=?shift_jis?Q?", 0), 0u) << h;
    EXPECT_EQ(python_decode(h), "\xE6\x97\xA5\xE6\x9C\xAC");
    // windows-1251 text sent as ISO 8859-5 is converted, not relabelled.
    std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2";  // Привет in windows-1251
    // The first letter shows the conversion: 0xCF in windows-1251 is 0xBF in ISO 8859-5. Bytes
    // merely relabelled would appear as =CF.
    h = encode(cyrillic, mbmailcodeset(24), 24);
    EXPECT_EQ(h, "=?iso-8859-5?Q?=BF=E0=D8=D2=D5=E2?=");
    EXPECT_EQ(python_decode(h), icu_to_utf8(cyrillic, "windows-1251"));
    // windows-1250 sent as ISO 8859-2: the letters that differ are converted.
    std::string czech = "\x9A\x9D\x9E";  // š ť ž in windows-1250
    h = encode(czech, mbmailcodeset(23), 23);
    EXPECT_EQ(python_decode(h), icu_to_utf8(czech, "windows-1250"));
}

// The text of a word decoded alone, with a fresh ICU converter that stops at
// the first illegal or unmapped byte; "" when it does.
std::string icu_decode_alone(const std::string &bytes, const char *charset) {
    // One status runs through all the calls. ICU functions return at once when it already holds an
    // error, so the checks after the conversions also cover a failed open.
    UErrorCode status = U_ZERO_ERROR;
    UConverter *from = ucnv_open(charset, &status);
    // Without this the converter would substitute U+FFFD and report success, and a damaged word
    // would pass as decoded.
    ucnv_setToUCallBack(from, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::vector<UChar> text(bytes.size() + 1);
    int32_t n = ucnv_toUChars(from, text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(from);
    if (U_FAILURE(status)) return "";
    std::vector<char> out(4 * static_cast<size_t>(n) + 1);
    int32_t m = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &m, text.data(), n, &status);
    return U_SUCCESS(status) ? std::string(out.data(), m) : "";
}

// Each word decoded alone by Python's header parser and codecs (strictly),
// the texts joined; "" when any word fails.
std::string python_decode_each(const std::vector<std::string> &words) {
    const mbkit::test::ScratchDir scratch;
    std::string lines;
    // Encoded words contain no white space, so Python's split() recovers exactly this list.
    for (const std::string &w : words)
        lines += w + "\n";
    const std::string in = scratch.write("words.txt", lines);
    // Each word goes to decode_header separately, so no shift state or partial character can carry
    // over from its neighbour.
    std::string cmd =
        "python3 -c \"import email.header,sys;"
        "ws=open(sys.argv[1],'rb').read().decode('ascii').split();"
        "sys.stdout.buffer.write(''.join(b.decode(c,'strict') for w in ws "
        "for b,c in email.header.decode_header(w)).encode('utf-8'))\" '" +
        in + "' 2>/dev/null";
    std::string out;
    if (FILE *p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        // A strict decoding error ends Python with a non-zero status; the output is then dropped
        // so that the caller sees a failure.
        if (pclose(p) != 0) out.clear();
    }
    return out;
}

// ISO-2022-CN and ISO-2022-KR quoted words each hold a complete ISO-2022
// text (designations, whole characters, back in the initial state), so each
// decodes alone to its part of the text.
TEST(QuotedWords, StatefulChineseAndKoreanWordsAreSelfContained) {
    mbsetcodeset(65);
    const std::string chinese =
        "\xE4\xB8\xAD\xE6\x96\x87\xE9\x83\xB5\xE4\xBB\xB6 subject \xE6\xA8\x99\xE9\xA1\x8C"
        "\xE6\xB8\xAC\xE8\xA9\xA6\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4"
        "\xBA\x94\xE5\x85\xAD\xE4\xB8\x83\xE5\x85\xAB\xE4\xB9\x9D\xE5\x8D\x81 ok";
    const std::string simplified =
        "\xE4\xB8\xAD\xE6\x96\x87\xE9\x82\xAE\xE4\xBB\xB6 subject \xE6\xA0\x87\xE9\xA2\x98"
        "\xE6\xB5\x8B\xE8\xAF\x95\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4"
        "\xBA\x94\xE5\x85\xAD\xE4\xB8\x83\xE5\x85\xAB\xE4\xB9\x9D\xE5\x8D\x81 ok";
    const std::string korean =
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEB\xA9\x94\xEC\x9D\xBC \xEC\xA0\x9C"
        "\xEB\xAA\xA9 test \xEC\x8B\x9C\xED\x97\x98\xEC\x9E\x85\xEB\x8B\x88\xEB\x8B\xA4 "
        "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94";
    const struct {
        int mail;
        const std::string &text;
        const char *charset;  // ICU's name for the words' bytes
        const char *label;
    } rows[] = {
        {7, simplified, "ISO-2022-CN", "iso-2022-cn"},
        {8, simplified, "ISO-2022-CN", "iso-2022-cn"},
        {9, chinese, "ISO-2022-CN", "iso-2022-cn"},
        {10, chinese, "ISO-2022-CN", "iso-2022-cn"},
        {11, korean, "ISO-2022-KR", "iso-2022-kr"},
        {12, korean, "ISO-2022-KR", "iso-2022-kr"},
    };
    for (const auto &r : rows) {
        const std::string text = r.text + " / " + r.text;  // several words
        // The second source is the same text in the mail codeset's own encoding, made with the
        // converter named in the codeset table, so the encoder is tried both with and without a
        // change of codeset.
        const char *own = mbkit::codeset::g_table.by_id[r.mail]->converter;
        std::vector<char> in_own(2 * text.size() + 1);
        UErrorCode status = U_ZERO_ERROR;
        int32_t n = ucnv_convert(own, "UTF-8", in_own.data(), static_cast<int32_t>(in_own.size()),
                                 text.data(), static_cast<int32_t>(text.size()), &status);
        ASSERT_TRUE(U_SUCCESS(status)) << own;
        const std::string sources[] = {text, std::string(in_own.data(), n)};
        const int source_codesets[] = {65, r.mail};
        // The index pairs each source with the codeset it is written in; both arrays must keep the
        // same order.
        for (int s = 0; s < 2; ++s) {
            const std::vector<std::string> words =
                split_words(encode(sources[s], r.mail, source_codesets[s]));
            ASSERT_GT(words.size(), 2u) << r.mail;
            const std::string open = std::string("=?") + r.label + "?Q?";
            std::string joined;
            for (const std::string &w : words) {
                ASSERT_EQ(w.rfind(open, 0), 0u) << w;
                std::string bytes;
                mbkit::mime::decode_quoted_printable_line(
                    w.substr(open.size(), w.size() - open.size() - 2).c_str(), bytes);
                const std::string alone = icu_decode_alone(bytes, r.charset);
                EXPECT_FALSE(alone.empty()) << r.mail << ": " << w;
                joined += alone;
            }
            EXPECT_EQ(joined, text) << r.mail << " from " << source_codesets[s];
            // Only the two Korean rows are checked again with Python, whose standard codecs
            // include ISO-2022-KR but not ISO-2022-CN.
            if (r.mail >= 11) {
                EXPECT_EQ(python_decode_each(words), text) << r.mail;
            }
        }
    }
}

TEST(Base64Words, JapaneseWordsStartWithAnEscapeSequence) {
    mbsetcodeset(5);
    // 日本語のテキスト見本を送ります (Shift_JIS), longer than one chunk.
    std::string sjis =
        "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\x8C\xA9"
        "\x96\x7B\x82\xF0\x91\x97\x82\xE8\x82\xDC\x82\xB7";
    std::string h = encode(sjis, 3, 5);
    for (const std::string &w : split_words(h)) {
        ASSERT_EQ(w.rfind("=?iso-2022-jp?B?", 0), 0u) << w;
        // ESC is 0x1B, bits 00011011: the first six give "G", and the last two with the high half
        // of "$" or "(" (both 0010) give "y". The prefix before them is 16 octets.
        EXPECT_EQ(w.substr(16, 2), "Gy") << w;  // base64 of ESC
        // 75 is the longest encoded word that RFC 2047 permits.
        EXPECT_LE(w.size(), 75u);
    }
    EXPECT_EQ(python_decode(h), icu_to_utf8(sjis, "Shift_JIS"));
}

TEST(Base64Words, KanjiThenAsciiReopensWithTheRememberedEscape) {
    mbsetcodeset(5);
    std::string h = encode(
        "\x93\xFA\x96\x7B"
        "abc",
        3, 5);
    auto words = split_words(h);
    ASSERT_EQ(words.size(), 2u) << h;
    // ESC $ B and four kanji bytes make 7 bytes, or 10 with a closing escape; either leaves one
    // byte over a multiple of three, hence "==".
    EXPECT_NE(words[0].find("==?="), std::string::npos) << h;  // the kanji run ends padded
    // "GyRC" is ESC $ B, and "Gyh" begins ESC ( directly after it: the word reopens in kanji and
    // switches back before "abc".
    EXPECT_EQ(words[1].rfind("=?iso-2022-jp?B?GyRCGyh", 0), 0u) << h;
    EXPECT_EQ(python_decode(h),
              "\xE6\x97\xA5\xE6\x9C\xAC"
              "abc");
}

TEST(Base64Words, AsciiChunksArePlainText) {
    mbsetcodeset(5);
    // At 19 characters this stays below the 20 at which the next case folds.
    EXPECT_EQ(encode("plain ascii subject", 3, 5), "plain ascii subject");
    std::string h = encode(std::string(30, 'a'), 3, 5);
    EXPECT_EQ(h, std::string(20, 'a') + mbkit::mime::kFold + std::string(10, 'a'));
    EXPECT_EQ(encode("", 3, 5), "");
}

TEST(Base64Words, HalfWidthKatakanaSurviveFromUtf8AsFromShiftJis) {
    mbsetcodeset(65);
    std::string utf8 = "\xEF\xBD\xB1\xEF\xBD\xB2 \xEF\xBD\xB6\xEF\xBE\x9E";  // ｱｲ ｶﾞ
    std::string sjis = "\xB1\xB2 \xB6\xDE";
    std::string from_utf8 = python_decode(encode(utf8, 3, 65));
    std::string from_sjis = python_decode(encode(sjis, 3, 5));
    EXPECT_EQ(from_utf8, from_sjis);
    // The half-width letters arrive as full-width ones, and the voiced sound mark stays a separate
    // character instead of combining with the letter before it.
    EXPECT_EQ(from_utf8, "\xE3\x82\xA2\xE3\x82\xA4 \xE3\x82\xAB\xE3\x82\x9B");  // アイ カ゛
}

TEST(Base64Words, InvalidSourceBytesNeitherLoopNorOverrun) {
    mbsetcodeset(5);
    // 0x80 and 0xFF start no character, while 0x82 is a lead byte that can take the "o" of "ok" as
    // its trail byte. The test therefore checks only that there is output and that it is bounded.
    std::string bad = "\x80\xFF\x82";
    std::string h = encode(bad + "ok", 3, 5);
    EXPECT_FALSE(h.empty());
    // This is the size of the buffer in encode: 264 for the five source bytes.
    EXPECT_LE(h.size(), 40 * (bad.size() + 2) + 64);
}

TEST(QuotedPrintable, LineDecoder) {
    // A malformed escape depends on where it breaks: "=4g" loses only its "=", "=g1" stays whole,
    // and "=4" at the end of the line vanishes. Raw control and high bytes are dropped, a tab is
    // kept, and decoding stops at a newline.
    const struct {
        const char *line, *expected;
    } rows[] = {
        {"=41=42", "AB"},       {"=4a", "J"},    {"=4g", "4g"},
        {"=g1", "=g1"},         {"a=\n", "a"},   {"a=", "a"},
        {"a=4", "a"},           {"x\ny", "x"},   {"t\tab\x01\x80", "t\tab"},
        {"=C3=BC", "\xC3\xBC"}, {"a=\r\n", "a"}, {"", ""},
    };
    for (const auto &r : rows) {
        std::string out;
        mbkit::mime::decode_quoted_printable_line(r.line, out);
        EXPECT_EQ(out, r.expected) << r.line;
    }
}

}  // namespace
