// Codeset names and identification: the name tables, the ordered tests that
// recognise names, and the codesets and names derived from the system.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "codeset_fixtures.h"
#include "mbkit/codeset.h"

namespace {

using mbkit::test::FakeAnsiCodePage;
using mbkit::test::FakeSystemLanguage;
using mbkit::test::NativeCodeset;

// In the tests that look up by name, name is the input and id the expected result. In those that
// look up by id the roles are reversed, which is why an id may appear there with an empty name.
struct NameCase {
    const char *name;
    int id;
};

// The first test that matches decides, so the order of the tests is part of the behaviour.
// "ISO-8859-10" must be recognised before the "8859-1" test or it would give 0 instead of 22,
// whereas "ISO-8859-15" and "ISO-8859-13" do fall to that test and give 0.
TEST(CodesetByName, OrderedTestsDecide) {
    const NameCase cases[] = {
        {"en_US.UTF-8", 65},
        {"utf8", 65},
        {"x;utf_8", 65},
        {"UTF-8", 65},
        {"ja_JP.utf-8", 65},
        {"utf-16le", 64},
        {"UTF_16", 64},
        {"ISO-8859-10", 22},
        {"iso8859_10", 22},
        {"ISO-8859-11", 31},
        {"ISO-8859-15", 0},  // "8859-1" comes before "8859-15"
        {"cp1252", 0},
        {"western", 0},
        {"ISO-8859-1", 0},
        {"EUC_TW", 10},
        {"euc_h", 10},
        {"EUC_C", 8},
        {"euc_zh", 8},
        {"EUC-CN", 4},  // only "EUC" matches
        {"euc-kr", 13},
        {"EUC_KR", 13},
        {"EUC-JP", 4},
        {"eucJP", 4},
        {"SJIS", 5},
        {"shift_jis", 5},
        {"Shift-JIS", 3},  // the hyphen misses "Shift_JIS"; "JIS" matches
        {"ISO-2022-JIS", 3},
        {"ISO-2022-JP", 3},
        {"iso_2022_jp", 3},
        {"GBK", 7},
        {"gb2312", 7},
        {"Big5", 9},
        {"ksc_5601_87", 11},
        {"KSC_5601_92", 12},
        {"windows-1250", 23},
        {"1251", 24},
        {"windows-1258", 30},
        {"cp874", 40},
        {"ISO-8859-2", 14},
        {"ISO_8859_5", 17},
        {"iso-8859-9", 21},
        {"koi8-r", -1},
        {"", -1},
        {"ISO-8859-13", 0},  // "8859-1" again
        {"Western", 0},
        {"WINDOWS-1252", 0},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(mbcodesetbyname(c.name), c.id) << c.name;
    // Null is reported like an unrecognised name, with the same -1 that "" and "koi8-r" give.
    EXPECT_EQ(mbcodesetbyname(nullptr), -1);
}

// A result of 0 here is ambiguous: it stands for Western and also for a name that was not
// recognised. Callers that need to tell the two apart have to use mbcodesetbyname, which gives -1
// for the latter.
TEST(CodesetByName, IdTurnsUnrecognisedIntoWestern) {
    EXPECT_EQ(mbcodesetid("koi8-r"), 0);
    EXPECT_EQ(mbcodesetid(nullptr), 0);
    EXPECT_EQ(mbcodesetid(""), 0);
    EXPECT_EQ(mbcodesetid("Shift_JIS"), 5);
    EXPECT_EQ(mbcodesetid("utf8"), 65);
}

// A listed name has to match to its end: "iso-8859-2" gives 14 but "iso-8859-2x" gives 0. UTF-8 is
// looser, since "x.utf8" still gives 65. Everything unrecognised, null included, gives 0, and
// unlike mbcodesetbyname there is no -1.
TEST(MimeCodeset, ExactNamesIgnoringCase) {
    const NameCase cases[] = {
        {"ISO-2022-KR", 12},
        {"windows-1250", 0},  // only the "cp-1250" form is listed
        {"utf-8", 65},
        {"x.utf8", 65},
        {"US-ASCII", 0},
        {"iso-2022-jp", 3},
        {"ISO-2022-CN", 7},
        {"iso-2022-cn-gb", 7},
        {"iso-2022-cn-ext", 7},
        {"iso-2022-cn-bg5", 9},
        {"CP-1250", 23},
        {"cp-1251", 24},
        {"cp-1253", 25},
        {"cp-1258", 30},
        {"cp-874", 40},
        {"iso-8859-2", 14},
        {"iso-8859-10", 22},
        {"iso-8859-11", 31},
        {"iso-8859-2x", 0},
        {"koi8-r", 0},
        {"", 0},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(mbmimecodeset(c.name), c.id) << c.name;
    EXPECT_EQ(mbmimecodeset(nullptr), 0);
}

// Some ids share a name, so going from id to name and back through mbmimecodeset can change the
// id: 9 gives "iso-2022-cn", which reads back as 7, and 11 gives "iso-2022-kr", which reads back
// as 12. Ids without a name of their own, such as 4, 5 and 64, and ids out of range give
// "iso-8859-1".
TEST(MimeCharset, NamesById) {
    const NameCase cases[] = {
        {"iso-8859-1", 0},  {"UTF-8", 65},       {"iso-2022-jp", 3},  {"iso-2022-cn", 7},
        {"iso-2022-cn", 9}, {"iso-2022-kr", 12}, {"iso-2022-kr", 11}, {"cp-1250", 23},
        {"cp-1251", 24},    {"cp-1253", 25},     {"cp-1258", 30},     {"cp-874", 40},
        {"iso-8859-2", 14}, {"iso-8859-10", 22}, {"iso-8859-11", 31}, {"iso-8859-1", 4},
        {"iso-8859-1", 5},  {"iso-8859-1", 64},  {"iso-8859-1", -1},  {"iso-8859-1", 66},
    };
    for (const NameCase &c : cases)
        EXPECT_STREQ(mbmimecharset(c.id), c.name) << c.id;
}

TEST(CodesetName, ConverterStyleNames) {
    const NameCase cases[] = {
        {"windows-1252", 0},
        {"JIS", 3},
        {"EUC-JP", 4},
        {"Shift_JIS", 5},
        {"GB2312", 7},
        {"EUC_C", 8},
        {"Big5", 9},
        {"EUC_H", 10},
        {"EUC-KR", 11},
        {"KSC_5601_92", 12},
        {"EUC-KR", 13},
        {"ISO-8859-2", 14},
        {"ISO-8859-10", 22},
        {"windows-1250", 23},
        {"windows-1251", 24},
        {"windows-1253", 25},
        {"windows-1258", 30},
        {"ISO-8859-11", 31},
        {"windows-874", 40},
        {"UTF-16", 64},
        {"UTF-8", 65},
        {"", 1},
        {"", 6},
        {"", 41},
        {"", -1},
        {"", 66},
    };
    for (const NameCase &c : cases) {
        // Exactly enough for the longest names in the table: "windows-1252" has 12 characters and
        // needs one byte more for the terminator.
        char out[13];
        // The filler makes an untouched buffer visible. Ids without a name must still produce an
        // empty string, not leave the buffer as it was.
        std::memset(out, 'x', sizeof out);
        mbcodesetname(c.id, out);
        EXPECT_STREQ(out, c.name) << c.id;
    }
    mbcodesetname(0, nullptr);  // does nothing
}

// Ids do not mean the same here as in mbcodesetname: 1 gives "iso-8859-1" here and an empty name
// there. The parameter order also differs, with the buffer first and the id second.
TEST(CodesetAlias, FirstRowWithTheIdWins) {
    const NameCase cases[] = {
        {"iso-8859-1", 1},
        {"euc-kr", 11},  // the first of two rows for 11
        {"", 6},
        {"iso-8859-15", 2},
        {"shift_jis", 5},
        {"euc-jp", 4},
        {"iso-2022-kr", 42},
        {"utf-16", 64},
        {"windows-1252", 0},
        {"", 99},
        {"", -1},
    };
    for (const NameCase &c : cases) {
        char out[22];
        std::memset(out, 'x', sizeof out);
        mbcodesetalias(out, c.id);
        EXPECT_STREQ(out, c.name) << c.id;
    }
}

// The name is rewritten in place. A null result does not prove that a rewrite took place, because
// "latin1" also gives null while staying unchanged; a non-null result means that "8859" was found
// but no rule applied.
TEST(Iso8859ToWindows, RewritesExactNamesOnly) {
    struct Case {
        const char *name;
        const char *after;
        int pointer_at;  // offset of the returned pointer, -1 for null
    } cases[] = {
        {"iso-8859-15", "windows-1252", -1}, {"iso-8859-1", "windows-1252", -1},
        {"iso-8859-2", "windows-1250", -1},  {"iso-8859-11", "windows-874", -1},
        {"ISO-8859-2", "ISO-8859-2", 4},  // case matters: unchanged, points at "8859"
        {"iso-8859-3", "iso-8859-3", 4},     {"latin1", "latin1", -1},
    };
    for (const Case &c : cases) {
        // The buffer must have room for the result, which can be longer than the input:
        // "iso-8859-1" has 10 characters, and its replacement "windows-1252" needs 13 bytes with
        // the terminator.
        char name[13];
        std::strcpy(name, c.name);
        char *result = mbiso8859towindows(name);
        EXPECT_STREQ(name, c.after) << c.name;
        // The returned pointer must point into the caller's own buffer, so addresses are compared
        // and not text.
        char *expected = c.pointer_at < 0 ? nullptr : name + c.pointer_at;
        EXPECT_EQ(result, expected) << c.name;
    }
}

// An empty short_name marks a code page that has no name. Its id is then 0, the same as for 1252.
struct CodePageCase {
    UINT code_page;
    int id;
    const char *short_name;
};

constexpr CodePageCase kCodePages[] = {
    {874, 40, "874"},   {932, 5, "SJIS"},   {936, 7, "GB2312"}, {949, 11, "KSC_5601_87"},
    {950, 9, "BIG5"},   {1250, 23, "1250"}, {1251, 24, "1251"}, {1252, 0, "WESTERN"},
    {1253, 25, "1253"}, {1254, 26, "1254"}, {1255, 27, "1255"}, {1256, 28, "1256"},
    {1257, 29, "1257"}, {1258, 30, "1258"}, {65001, 0, ""},     {437, 0, ""},
};

TEST(AnsiCodePage, CodesetAndShortNameReadBack) {
    // Kept at Western for the whole loop, because a native codeset of 65 would take precedence
    // over the code page in mbsystemcodeset and mbnativename.
    NativeCodeset native(0);
    for (const CodePageCase &c : kCodePages) {
        FakeAnsiCodePage acp(c.code_page);
        char out[12];
        std::memset(out, 'x', sizeof out);
        mbacpname(nullptr, out);
        EXPECT_STREQ(out, c.short_name) << c.code_page;
        EXPECT_EQ(mbacpcodeset(), c.id) << c.code_page;
        EXPECT_EQ(mbsystemcodeset(), c.id) << c.code_page;
        // Pages without a name are left out of the round trip: mbcodesetbyname gives -1 for an
        // empty string, but the id expected for these pages is 0.
        if (*c.short_name != '\0') {
            EXPECT_EQ(mbcodesetbyname(out), c.id) << out;
        }
        mbnativename(nullptr, out);
        EXPECT_STREQ(out, c.short_name) << c.code_page;
    }
}

// Only mbsystemcodeset and mbnativename give way to a native codeset of 65. The two mbacp
// functions go on describing code page 932, so the two pairs may disagree.
TEST(AnsiCodePage, UtfEightNativeCodesetOverrides) {
    FakeAnsiCodePage acp(932);
    NativeCodeset native(65);
    EXPECT_EQ(mbsystemcodeset(), 65);
    EXPECT_EQ(mbacpcodeset(), 5);  // whatever the native codeset
    char out[12];
    mbnativename(nullptr, out);
    EXPECT_STREQ(out, "UTF-8");
    mbacpname(nullptr, out);
    EXPECT_STREQ(out, "SJIS");
}

// The codeset part lies between '.' and '@'. An ISO 8859 part with a rule is replaced, another
// part is kept, and a missing one is supplied from the ANSI code page, always ahead of any '@'
// modifier. The names big5 and gb2312 need both the Chinese locale and the matching page: zh_TW
// gets "big5" under 950 but "cp1252" under 1252.
TEST(LocaleCodeset, CodesetPartBecomesWindowsName) {
    struct Case {
        UINT code_page;
        const char *locale;
        const char *expected;
    } cases[] = {
        {1252, "de_DE.ISO8859-15@euro", "de_DE.cp1252@euro"},
        {1252, "ru_RU.ISO8859-5", "ru_RU.cp1251"},
        {1252, "ja_JP.eucJP", "ja_JP.eucJP"},
        {1252, "en_US", "en_US.cp1252"},
        {1252, "de_DE@euro", "de_DE.cp1252@euro"},
        {950, "zh_TW", "zh_TW.big5"},
        {936, "ZH_cn", "ZH_cn.gb2312"},
        {1252, "zh_TW", "zh_TW.cp1252"},
        {1252, "lt_LT.ISO8859-13", "lt_LT.cp1257"},  // "-13" before "-1"
        {1252, "pl_PL.iso8859_2", "pl_PL.cp1250"},
        {1252, "th_TH.ISO8859-11", "th_TH.cp874"},
        {1252, "en_GB.ISO8859-1", "en_GB.cp1252"},
        {1252, "xx.ISO8859-3", "xx.ISO8859-3"},  // no rule for 3
        {1252, "en_US.UTF-8@x", "en_US.UTF-8@x"},
        {932, "ja_JP", "ja_JP.cp932"},
        {1251, "ru_RU@x", "ru_RU.cp1251@x"},
    };
    NativeCodeset native(0);
    for (const Case &c : cases) {
        FakeAnsiCodePage acp(c.code_page);
        // Eight extra bytes cover the largest growth: "en_US" gains the seven characters of
        // ".cp1252" and then a terminator.
        std::string out(std::strlen(c.locale) + 8, '\x7F');
        EXPECT_EQ(mblocalecodeset(c.locale, out.data()), 0);
        EXPECT_STREQ(out.c_str(), c.expected) << c.locale;
    }
}

// The suffix is spelled "utf8", without the hyphen that mbnativename writes for the same native
// codeset.
TEST(LocaleCodeset, UtfEightSystemAppendsUtf8) {
    FakeAnsiCodePage acp(65001);
    NativeCodeset native(65);
    char out[16];
    mblocalecodeset("en_US", out);
    EXPECT_STREQ(out, "en_US.utf8");
}

// The low ten bits of a LANGID are the primary language and the bits above them the sublanguage.
// The sublanguage can change the answer: 0x0414 and 0x0814 share primary language 0x14 but give 9
// and 10, and 0x3C09 gives 0 although other English identifiers give 3. Index 0 is the answer for
// anything not listed.
TEST(SystemLanguage, IndexByLanguageIdentifier) {
    const struct {
        LANGID langid;
        int index;
    } cases[] = {
        {0x0406, 1},  {0x0407, 2},  {0x1407, 2},  {0x0409, 3},  {0x0C09, 3},  {0x4809, 3},
        {0x3C09, 0},  // English (Hong Kong) is not listed
        {0x040A, 4},  {0x540A, 4},  {0x040B, 5},  {0x180C, 6},  {0x0810, 7},  {0x0813, 8},
        {0x0414, 9},  {0x0814, 10}, {0x0816, 11}, {0x081D, 12}, {0x0004, 13}, {0x1004, 13},
        {0x7C04, 14}, {0x0411, 15}, {0x0812, 16}, {0x0000, 0},  {0x0419, 0},
    };
    for (const auto &c : cases) {
        FakeSystemLanguage lang(c.langid);
        EXPECT_EQ(mbsystemlanguage(), c.index) << std::hex << c.langid;
    }
}

}  // namespace
