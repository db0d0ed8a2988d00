// Text trims, the XML encoding declaration and pair lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "mbkit/codeset.h"
#include "mbkit/txt.h"
#include "support/guards.h"

namespace {

using mbkit::test::NativeCodeset;

// Compare the first row with the last: a newline is dropped at the end but kept at the start, so
// the trailing set (blank, tab, newline, period) is wider than the leading one. "A.B." loses only
// its last period, because an inner one has text behind it.
TEST(TxtTrimCopy, TrimsBlanksAndTrailingPeriods) {
    NativeCodeset cs(0);
    const struct {
        const char *src, *expected;
    } rows[] = {
        {"  \tAbc.. \n", "Abc"}, {" . ", ""},      {"\tA.B.", "A.B"}, {"", ""}, {"   ", ""},
        {"a b", "a b"},          {"\n x", "\n x"},  // only spaces and tabs lead
    };
    for (const auto &r : rows) {
        char dst[32];
        // The filler holds no zero byte, so a matching string shows that the call wrote the
        // terminator itself.
        std::memset(dst, 'X', sizeof dst);
        txttrimcopy(dst, r.src);
        EXPECT_STREQ(dst, r.expected) << '"' << r.src << '"';
    }
}

TEST(TxtTrimCopy, CutsInFrontOfAnInvalidCharacterInAMultibyteCodeset) {
    NativeCodeset cs(5);
    // 82 A0 is a whole Shift_JIS character, F0 is invalid: the copy stops there.
    char dst[16];
    // The leading blank is skipped, 82 A0 is copied as one pair, and F0 ends the copy, so neither
    // the z nor the last blank arrives. The z also ends the hex escape in the literal, since it is
    // not a hex digit.
    txttrimcopy(dst, " \x82\xA0\xF0z ");
    EXPECT_STREQ(dst, "\x82\xA0");
}

TEST(TxtTrim, SpacesOnlyInPlace) {
    const struct {
        const char *s, *expected;
    } rows[] = {{"  a b  ", "a b"}, {"    ", ""}, {"\ta\t", "\ta\t"}, {"x", "x"}, {"", ""}};
    for (const auto &r : rows) {
        // The trim works in place, so it needs a writable copy of the literal. It cannot change
        // the string's size(), which is why the comparison goes through c_str(): "  a b  " still
        // has size 7 afterwards, with the terminator behind "a b".
        std::string s = r.s;
        txttrim(s.data());
        EXPECT_STREQ(s.c_str(), r.expected) << '"' << r.s << '"';
    }
    txttrim(nullptr);
}

TEST(XmlEncGet, ReadsTheEncodingAttribute) {
    NativeCodeset cs(65);
    // A byte order mark or blanks may stand before the declaration, and its name matches in either
    // case. The last row shows that the search ends at the closing ?> and ignores an attribute
    // behind it.
    const struct {
        const char *text, *expected;
    } rows[] = {
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='Shift_JIS'?>", "Shift_JIS"},
        {"<?XML encoding='x'?>", "x"},
        {"<?xml version='1.0'?>", ""},
        {"<?xml version=1.0?>", ""},  // no quote
        {"  \n<?xml version=\"1.0\" encoding = \"UTF-8\" ?><a/>", "UTF-8"},
        {"<?xml version='1.0' encoding='x\"?>", ""},  // no closing quote of the same kind
        {"<a/>", ""},
        {"<?xml", ""},
        {"<?xml version='1.0' ?> encoding='late'", ""},
    };
    for (const auto &r : rows) {
        char dst[326];
        std::memset(dst, 'X', sizeof dst);
        xmlencget(r.text, dst);
        EXPECT_STREQ(dst, r.expected) << r.text;
    }
}

TEST(XmlEncGet, ValueLongerThanTheBufferGivesNothing) {
    NativeCodeset cs(65);
    // 326 bytes hold 325 characters and the terminator. A value of 325 fits exactly; one of 326
    // yields an empty string, not a shortened name.
    char dst[326];
    std::string ok = "<?xml encoding='" + std::string(325, 'e') + "'?>";
    xmlencget(ok.c_str(), dst);
    EXPECT_EQ(std::strlen(dst), 325u);
    std::string too_long = "<?xml encoding='" + std::string(326, 'e') + "'?>";
    xmlencget(too_long.c_str(), dst);
    EXPECT_STREQ(dst, "");
    xmlencget(nullptr, dst);
    EXPECT_STREQ(dst, "");
}

TEST(XmlEncSet, RewritesADoubleQuotedEncoding) {
    NativeCodeset cs(65);
    char *out = reinterpret_cast<char *>(1);
    xmlencset("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>  <a/>", 65, &out);
    ASSERT_NE(out, nullptr);
    // The two blanks between the declaration and the root element are dropped as well.
    EXPECT_STREQ(out, "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>");
    std::free(out);

    const char *unchanged[] = {
        "<?xml version=\"1.0\"?><a/>",                 // no encoding attribute
        "<?xml version='1.0' encoding='utf-8'?><a/>",  // single quotes
        "<a/>",
    };
    for (const char *src : unchanged) {
        // Set again for each row, because a null left by the row before would let the check pass
        // without the call storing anything.
        out = reinterpret_cast<char *>(1);
        xmlencset(src, 65, &out);
        EXPECT_EQ(out, nullptr) << src;
    }
}

TEST(XmlEncSet, DeclarationMustLieInTheFirst79Bytes) {
    NativeCodeset cs(0);
    char *out = nullptr;
    // The declaration is 34 bytes long and covers offsets 70 to 103. It starts inside the first 79
    // bytes but ends outside them, and that is enough to leave the text alone.
    std::string far = std::string(70, ' ') + "<?xml version=\"1.0\" encoding=\"x\"?>";
    xmlencset(far.c_str(), 0, &out);
    EXPECT_EQ(out, nullptr);
}

TEST(TxtPairsFormat, WritesPiecesThatFit) {
    txtpair pairs[] = {{"AB", 1}, {"D", -2}, {"XYZ", 30}};
    txtpairlist list{3, pairs};
    char buf[64];
    unsigned int pos = 0;
    EXPECT_EQ(txtpairsformat(&list, &pos, sizeof buf, buf), 0);
    EXPECT_STREQ(buf, "3\\AB\\1\\D\\-2\\XYZ\\30\\");
    EXPECT_EQ(pos, std::strlen(buf));

    txtpairlist empty{0, nullptr};
    pos = 0;
    // The text and its terminator need three bytes, yet six are accepted and five refused: the
    // room demanded for the count is larger than what a one-digit count uses.
    EXPECT_EQ(txtpairsformat(&empty, &pos, 6, buf), 0);
    EXPECT_STREQ(buf, "0\\");
    pos = 0;
    EXPECT_EQ(txtpairsformat(&empty, &pos, 5, buf), -3);

    // A piece that does not fit ends the call behind the last piece written.
    char small[13];  // room for two pairs and the terminator, not for the third pair
    std::memset(small, 'X', sizeof small);
    pos = 0;
    // The count takes 2 characters and the first two pairs 5 each, which makes 12, and the
    // terminator fills byte 13. The third pair would need 7 more.
    EXPECT_EQ(txtpairsformat(&list, &pos, sizeof small, small), -3);
    EXPECT_STREQ(small, "3\\AB\\1\\D\\-2\\");
    EXPECT_EQ(pos, 12u);
    // pos still holds 12 here, but the empty text for a null list is expected at the start of the
    // buffer.
    EXPECT_EQ(txtpairsformat(nullptr, &pos, sizeof small, small), 0);
    EXPECT_STREQ(small, "");
}

TEST(TxtPairsParse, ParsesCountAndPairs) {
    NativeCodeset cs(0);
    txtpairlist list{99, reinterpret_cast<txtpair *>(1)};
    // The sign of the count is ignored: -2 announces two pairs.
    EXPECT_EQ(txtpairsparse("-2\\A\\1\\B\\2\\", &list), 0);
    ASSERT_EQ(list.count, 2u);
    EXPECT_STREQ(list.pairs[0].name, "A");
    EXPECT_EQ(list.pairs[0].value, 1);
    EXPECT_STREQ(list.pairs[1].name, "B");
    EXPECT_EQ(list.pairs[1].value, 2);
    std::free(list.pairs);

    // A failed parse also resets both fields, which replaces the pointer released just above.
    EXPECT_EQ(txtpairsparse("abc", &list), MBKIT_TXT_NO_BACKSLASH);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.pairs, nullptr);
    EXPECT_EQ(txtpairsparse("0\\", &list), 0);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.pairs, nullptr);
}

TEST(TxtPairsParse, ShortTextAndLongNamesStayInBounds) {
    NativeCodeset cs(0);
    txtpairlist list;
    // The count promises five pairs, the text holds one and a half.
    EXPECT_EQ(txtpairsparse("5\\LONGNAME\\7\\X", &list), 0);
    // X has no value behind it, so it is not counted; count tells how many pairs were completed,
    // not how many the text announced.
    ASSERT_EQ(list.count, 1u);
    // The name is cut to three characters, but parsing still resumes behind the whole name, as the
    // value 7 shows.
    EXPECT_STREQ(list.pairs[0].name, "LON");
    EXPECT_EQ(list.pairs[0].value, 7);
    std::free(list.pairs);
    // A huge count allocates no more than the text can hold.
    EXPECT_EQ(txtpairsparse("2147483647\\A\\1\\", &list), 0);
    EXPECT_EQ(list.count, 1u);
    std::free(list.pairs);
}

}  // namespace
