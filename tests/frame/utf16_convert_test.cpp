// MultiByteToWideChar / WideCharToMultiByte for code page 65001 with the
// results Windows gives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "frame/winsvc.h"

namespace {

using namespace std::literals;
using mbkit::win::GetLastError;
using mbkit::win::MultiByteToWideChar;
using mbkit::win::SetLastError;
using mbkit::win::WideCharToMultiByte;

// Runs short strings through both conversions and compares the text, the returned count and the
// last error. The tables go through to_utf16 and to_utf8, which use fixed buffers of 64 elements
// and turn a failed call into "<failed>", so a failure shows as a plain text mismatch. Size
// queries, short buffers and bad arguments call the functions directly, and the last error is set
// to 0 before an expected failure so that an old value cannot pass.
constexpr DWORD kMbErrInvalidChars = 0x08;
constexpr DWORD kErrorNoUnicodeTranslation = 1113;

// With len -1 the input must be NUL-terminated, as the view's own size is not used, and the
// returned string then includes the terminator.
std::u16string to_utf16(std::string_view in, int len) {
    // The filler makes a unit that was counted but not written stand out.
    std::vector<WCHAR> out(64, 0xAAAA);
    int n =
        MultiByteToWideChar(CP_UTF8, 0, in.data(), len, out.data(), static_cast<int>(out.size()));
    return n > 0 ? std::u16string(out.begin(), out.begin() + n) : u"<failed>";
}

TEST(MultiByteToWideChar, ConvertsAndReplacesIllFormedInput) {
    struct Row {
        std::string_view in;
        std::u16string_view want;
    };
    // One U+FFFD stands for each longest start of a valid sequence, or else for a single byte. E3
    // 81 could still have been completed and gives one; A0 cannot follow ED, so ED A0 80 gives
    // three. Literals are split where a following letter would be read as part of the hex escape.
    const Row rows[] = {
        {"abc"sv, u"abc"},
        {"\xC3\xA9\xE6\x97\xA5"sv, u"\u00E9\u65E5"},
        {"\xF0\x9F\x98\x80"sv, u"\U0001F600"},
        {"a\xFF"
         "b"sv,
         u"a\uFFFDb"},
        {"\xC0\x80"sv, u"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80"sv, u"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xE3\x81"sv, u"\uFFFD"},                  // truncated at the end
        {"\xE3\x81"
         "a"sv,
         u"\uFFFDa"},
        {"a\0b"sv, u"a\0b"sv},  // an explicit length passes NULs
    };
    for (const Row &r : rows) {
        EXPECT_EQ(to_utf16(r.in, static_cast<int>(r.in.size())), r.want) << r.in;
    }
}

TEST(MultiByteToWideChar, MinusOneLengthIncludesTheTerminator) {
    EXPECT_EQ(to_utf16("ab", -1), u"ab\0"sv);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, nullptr, 0), 3);
    // The terminator alone counts as 1, so 0 stays free to mean failure.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", -1, nullptr, 0), 1);
}

TEST(MultiByteToWideChar, SizeQueryAndShortBuffer) {
    const char *text = "\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80";  // two BMP + one pair
    // The 3 + 3 + 4 bytes become 1 + 1 + 2 units.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 10, nullptr, 0), 4);
    WCHAR buf[4];
    SetLastError(0);
    // Three units would hold the first half of the pair, but the call fails instead of returning a
    // partial result.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 10, buf, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 10, buf, 4), 4);  // exact fit
    // The low surrogate of U+1F600: 0x1F600 - 0x10000 = 0xF600, whose low ten bits 0x200 are added
    // to 0xDC00.
    EXPECT_EQ(buf[3], 0xDE00);
}

TEST(MultiByteToWideChar, StrictModeAndBadArguments) {
    WCHAR buf[8];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, kMbErrInvalidChars, "a\xFF", 2, buf, 8), 0);
    EXPECT_EQ(GetLastError(), kErrorNoUnicodeTranslation);
    // The strict flag changes nothing for well-formed input.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, kMbErrInvalidChars, "ab", 2, buf, 8), 2);
    struct Row {
        UINT cp;
        const char *src;
        int src_len;
        WCHAR *dst;
        int dst_len;
    };
    // Each row spoils one argument and keeps the others valid. Of the negative source lengths, -1
    // is accepted but -2 is not.
    const Row bad[] = {
        {CP_UTF8, nullptr, 3, buf, 8},   {CP_UTF8, "abc", 0, buf, 8},
        {CP_UTF8, "abc", -2, buf, 8},    {CP_UTF8, "abc", 3, buf, -1},
        {CP_UTF8, "abc", 3, nullptr, 8}, {42, "abc", 3, buf, 8},
    };
    for (const Row &r : bad) {
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(r.cp, 0, r.src, r.src_len, r.dst, r.dst_len), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

std::string to_utf8(std::u16string_view in, int len) {
    char out[64];
    int n = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const WCHAR *>(in.data()), len, out,
                                sizeof out);
    return n > 0 ? std::string(out, static_cast<size_t>(n)) : "<failed>";
}

TEST(WideCharToMultiByte, ConvertsAndReplacesUnpairedSurrogates) {
    struct Row {
        std::u16string_view in;
        std::string_view want;
    };
    // An unpaired surrogate becomes the three bytes of U+FFFD, and the unit after it is kept: 'b'
    // survives behind D800.
    const Row rows[] = {
        {u"abc", "abc"sv},
        {u"\u00E9\u65E5", "\xC3\xA9\xE6\x97\xA5"sv},
        {u"\U0001F600", "\xF0\x9F\x98\x80"sv},
        {u"a\xD800"
         u"b",
         "a\xEF\xBF\xBD"
         "b"sv},
        {u"\xDC00", "\xEF\xBF\xBD"sv},
    };
    for (const Row &r : rows)
        EXPECT_EQ(to_utf8(r.in, static_cast<int>(r.in.size())), r.want);
}

TEST(WideCharToMultiByte, SizeQueryShortBufferAndTerminator) {
    const auto *text = reinterpret_cast<const WCHAR *>(u"\u65E5\u672C");
    // Starts as TRUE, so the FALSE below proves that the call wrote it, even in a size query.
    BOOL used_default = TRUE;
    // Two characters of three bytes each plus the terminator make 7; with the explicit length 2 it
    // is 6.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, &used_default), 7);
    EXPECT_EQ(used_default, FALSE);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 2, nullptr, 0), 6);
    char buf[8];
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 2, buf, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // An exact fit that includes the terminator, which lets the next check read buf as a C string.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, 7), 7);
    EXPECT_EQ(std::string(buf), "\xE6\x97\xA5\xE6\x9C\xAC");
    SetLastError(0);
    // A source length of 0 is an error, not an empty conversion.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 0, buf, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
