// The copy family never splits a character: a source that reaches the limit
// is cut to its whole-character prefix (so also before its first invalid
// character); a shorter source is copied whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mbkit/mbstring.h"
#include "mbstring/native_codeset.h"

namespace {

using mbkit::test::ExactString;
using mbkit::test::NativeCodeset;

constexpr int kWestern = 0, kEucJp = 4, kSjis = 5, kBig5 = 9, kCp1251 = 24, kIso2022Jp = 3,
              kUtf8 = 65;
constexpr char kSentinel = '#';

struct CutRow {
    int codeset;
    const char *src;
    size_t limit;
    size_t kept;  // bytes of src that every copy keeps under this limit
};

const CutRow kCutRows[] = {
    {kSjis, "AB\x82\xA0", 3, 2},
    {kSjis, "AB\x82\xA0", 4, 4},
    {kSjis, "AB\x82\xA0", 5, 4},
    {kSjis, "A\x80\x42\x43", 3, 1},   // long source: cut before the invalid byte
    {kSjis, "A\x80\x42\x43", 10, 4},  // short source: copied whole
    {kSjis, "AB\x82", 5, 3},          // short source ending in a lead byte
    {kSjis, "\x82\xA0\x82\xA0\x82\xA0", 5, 4},
    {kSjis, "", 3, 0},
    {kSjis, "abc", 0, 0},
    {kEucJp, "\xA4\xA2\xA4\xA4", 3, 2},
    {kEucJp, "\x8F\xB0\xA1X", 2, 0},
    {kEucJp, "\x8F\xB0\xA1X", 3, 3},
    {kBig5, "\xA4\x5C\xA4\x40", 3, 2},
    {kBig5, "\xA4\x5C\xA4\x40", 1, 0},
    {kUtf8, "a\xE3\x81\x82", 3, 1},  // inside a three-byte code point
    {kUtf8, "e\xCC\x81", 2, 1},      // a byte cut may separate a base from its mark
    {kUtf8, "e\xCC\x81", 3, 3},
    {kUtf8, "ab\xC0\x80\x63\x64", 5, 2},   // long: cut before the overlong sequence
    {kUtf8, "ab\xC0\x80\x63\x64", 10, 6},  // short: kept whole
    {kUtf8, "0123456789012345678901234567890123456789\xE3\x81\x82", 42, 40},
    {kWestern, "abc\x80", 3, 3},
    {kCp1251, "\xC0\xC1\xC2", 2, 2},
    {kIso2022Jp, "\x1B$B", 2, 2},  // maximum length 0 counts as single-byte
};

TEST(Copies, ShareOneCutRule) {
    for (const CutRow &row : kCutRows) {
        NativeCodeset native(row.codeset);
        ExactString src(row.src);
        const size_t n = row.limit;
        SCOPED_TRACE(testing::Message() << "row " << (&row - kCutRows));
        EXPECT_EQ(mbcutlen(src.get(), n), row.kept);

        std::string dst(n + 8, kSentinel);
        EXPECT_EQ(mbstrncpy(dst.data(), src.get(), n), dst.data());
        EXPECT_EQ(dst.substr(0, row.kept), std::string(src.get(), row.kept));
        EXPECT_EQ(dst.substr(row.kept, n - row.kept), std::string(n - row.kept, '\0'));
        EXPECT_EQ(dst[n], kSentinel);

        dst.assign(n + 8, kSentinel);
        EXPECT_EQ(mbstrncpylen(dst.data(), src.get(), n), row.kept);
        EXPECT_EQ(dst.substr(0, row.kept), std::string(src.get(), row.kept));
        EXPECT_EQ(dst[row.kept], row.kept < n ? '\0' : kSentinel);
        if (row.kept + 1 < n) {
            EXPECT_EQ(dst[row.kept + 1], kSentinel);
        }

        dst.assign(n + 8, kSentinel);
        EXPECT_EQ(mbstrlcpy(dst.data(), src.get(), n + 1), src.size());
        EXPECT_STREQ(dst.c_str(), std::string(src.get(), row.kept).c_str());
        EXPECT_EQ(dst[n + 1], kSentinel);

        dst.assign(n + 8, kSentinel);
        EXPECT_EQ(mbstrlcpyn(dst.data(), n + 1, src.get(), n), row.kept);
        EXPECT_EQ(mbstrlcpyn(dst.data(), n + 8, src.get(), n), row.kept);
        EXPECT_EQ(mbstrlcpyn(dst.data(), n + 1, src.get(), n + 5), row.kept);
        EXPECT_STREQ(dst.c_str(), std::string(src.get(), row.kept).c_str());
    }
}

TEST(Copies, NcpyFillsExactlyNBytesAndLeavesAFullCopyUnterminated) {
    NativeCodeset native(kSjis);
    char dst[8];
    std::memset(dst, kSentinel, sizeof dst);
    mbstrncpy(dst, "AB\x82\xA0", 4);
    EXPECT_EQ(std::string(dst, 5), std::string("AB\x82\xA0#", 5));
    std::memset(dst, kSentinel, sizeof dst);
    mbstrncpy(dst, "AB\x82\xA0", 3);  // the Shift_JIS example: "AB" and a NUL
    EXPECT_EQ(std::string(dst, 4), std::string("AB\0#", 4));
}

TEST(Copies, RefuseNullAndHugeCounts) {
    NativeCodeset native(kUtf8);
    char dst[4] = "xyz";
    EXPECT_EQ(mbstrncpy(dst, nullptr, 3), dst);
    EXPECT_EQ(mbstrncpy(nullptr, "a", 3), nullptr);
    EXPECT_EQ(mbstrncpy(dst, "a", 2147483647u), dst);
    EXPECT_STREQ(dst, "xyz");
    EXPECT_EQ(mbstrncpylen(dst, nullptr, 3), 0u);
    EXPECT_EQ(mbstrncpylen(nullptr, "a", 3), 0u);
    EXPECT_EQ(mbstrncpylen(dst, "a", static_cast<size_t>(-1)), 0u);
    EXPECT_STREQ(dst, "xyz");
    EXPECT_EQ(mbstrlcpy(dst, "abc", 0), 0u);
    EXPECT_EQ(mbstrlcpyn(dst, 0, "abc", 3), 0u);
    EXPECT_STREQ(dst, "xyz");
    EXPECT_EQ(mbstrlcpy(dst, "abc", 1), 3u);
    EXPECT_STREQ(dst, "");
}

TEST(Copies, LcpynMovesOverlappingText) {
    NativeCodeset native(kSjis);
    char buf[16] = "xy\x82\xA0\x82\xA0z";
    EXPECT_EQ(mbstrlcpyn(buf, sizeof buf, buf + 2, 3), 2u);
    EXPECT_STREQ(buf, "\x82\xA0");
    char tail[16] = "ab\x82\xA0";
    EXPECT_EQ(mbstrlcpyn(tail + 1, 15, tail, 4), 4u);
    EXPECT_STREQ(tail + 1, "ab\x82\xA0");
}

}  // namespace
