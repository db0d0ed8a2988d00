// mbkit.hpp: conversions into a growing std::string, codeset ids, and the
// boundary-safe primitives over string views.
#include <gtest/gtest.h>

#include <string>

#include "mbkit/mbkit.hpp"
#include "support/guards.h"

namespace {

using mbkit::Codeset;

TEST(CppLayer, ConvertGrowsTheResultAsNeeded) {
    std::string sjis;
    for (int i = 0; i < 2000; ++i)
        sjis += "\x82\xA0";  // あ: 2 bytes become 3 in UTF-8, 2 plus escapes in ISO-2022-JP
    std::string utf8 = mbkit::convert(sjis, Codeset::ShiftJis, Codeset::Utf8);
    EXPECT_EQ(utf8.size(), 6000u);
    EXPECT_EQ(utf8.substr(0, 3), "\xE3\x81\x82");
    EXPECT_EQ(mbkit::convert("\x82\xA0", Codeset::ShiftJis, Codeset::Iso2022Jp), "\x1B$B$\"\x1B(J")
        << "more than 3 n + 1 bytes";
    EXPECT_EQ(mbkit::convert(std::string("a\0b", 3), Codeset::Utf8, Codeset::ShiftJis),
              std::string("a\0b", 3));
    EXPECT_EQ(mbkit::convert("", Codeset::Utf8, Codeset::EucJp), "");
}

TEST(CppLayer, ConvertThrowsForInvalidInputAndUnsupportedPairs) {
    try {
        mbkit::convert("ab\x80", Codeset::ShiftJis, Codeset::Utf8);
        FAIL() << "no exception";
    } catch (const mbkit::conversion_error &e) {
        EXPECT_EQ(e.offset(), 2u);
        EXPECT_EQ(e.status(), MBKIT_CONVERT_INVALID);
    }
    EXPECT_THROW(mbkit::convert("a", Codeset::Utf8, Codeset::Utf16), mbkit::conversion_error);
}

TEST(CppLayer, CodesetIdsAreTheRegistryIds) {
    EXPECT_EQ(static_cast<int>(Codeset::Utf8), 65);
    EXPECT_EQ(static_cast<int>(Codeset::ShiftJis), 5);
    EXPECT_EQ(static_cast<int>(Codeset::Windows874), 40);
    EXPECT_EQ(MBKIT_CS_ISO_2022_KR, 42);
    EXPECT_EQ(MBKIT_CS_COUNT, 66);
}

TEST(CppLayer, BoundaryPrimitivesOnStringViews) {
    mbkit::test::NativeCodeset native(MBKIT_CS_UTF8);
    const std::string text = "a\xE3\x81\x82\xE3\x81\x84";  // aあい, no terminator needed
    std::string_view view(text.data(), text.size());
    EXPECT_EQ(mbkit::whole_prefix(view, 5), "a\xE3\x81\x82");
    EXPECT_EQ(mbkit::whole_prefix(view, 5, Codeset::Utf8), "a\xE3\x81\x82");
    EXPECT_EQ(mbkit::utf8_whole_prefix(view.substr(0, 6), 100), "a\xE3\x81\x82");
    EXPECT_EQ(mbkit::whole_prefix("\x82\xA0\x82", 3, Codeset::ShiftJis), "\x82\xA0");
    EXPECT_EQ(mbkit::char_count(view), 3u);
    std::size_t bad = 0;
    EXPECT_TRUE(mbkit::is_valid(view, Codeset::Utf8, &bad));
    EXPECT_EQ(bad, text.size());
    EXPECT_FALSE(mbkit::is_valid("ab\xFF", Codeset::Utf8, &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_FALSE(mbkit::is_valid(std::string("a\0b", 3), Codeset::Utf8, &bad));
    EXPECT_EQ(bad, 1u);
}

}  // namespace
