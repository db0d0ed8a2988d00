// utf16ToUtf8 and utf8ToUtf16: sizes, size queries, null arguments, and a
// result that does not fit leaving an empty string, never a partial one.
#include "osbridge/utf16_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/winsvc.h"

namespace {

using mbkit::osbridge::utf16ToUtf8;
using mbkit::osbridge::utf8ToUtf16;

TEST(Utf16ToUtf8, ConvertsWithTheTerminatorAndCountsBytes) {
    char out[8];  // exactly the bytes needed
    EXPECT_EQ(utf16ToUtf8(u"\u65E5\U0001F600", out, sizeof out), 8);
    EXPECT_STREQ(out, "\xE6\x97\xA5\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16ToUtf8(u"\u65E5", out, 0), 4);  // a size query writes nothing
    EXPECT_EQ(out[0], '\xE6');
}

TEST(Utf16ToUtf8, NullArgumentsAndATextThatDoesNotFit) {
    char out[4] = "abc";
    EXPECT_EQ(utf16ToUtf8(nullptr, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(utf16ToUtf8(u"x", nullptr, 4), 0);
    std::strcpy(out, "abc");
    mbkit::win::SetLastError(0);
    // Five bytes with the terminator do not fit four: empty, not "\xE6\x97\xA5" unterminated.
    EXPECT_EQ(utf16ToUtf8(u"\u65E5a", out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(utf16ToUtf8(u"x", out, -1), 0);
}

TEST(Utf8ToUtf16, ConvertsWithTheTerminatorAndCountsUnits) {
    WCHAR out[8];
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80"
                          "a",
                          out, 8),
              4);
    EXPECT_EQ(std::u16string(out), u"\U0001F600a");
    EXPECT_EQ(utf8ToUtf16(nullptr, out, 8), 0);
    EXPECT_EQ(utf8ToUtf16("abc", nullptr, 8), 0);
    EXPECT_EQ(utf8ToUtf16("abcdefghij", out, 8), 0);
    EXPECT_EQ(out[0], 0);
}

}  // namespace
