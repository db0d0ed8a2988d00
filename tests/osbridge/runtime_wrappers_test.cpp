// The runtime file wrappers and u8strftime in utf8 mode: conversions, the
// errno of a conversion without memory, null texts, and the cut of a
// formatted time that does not fit.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// Checks the file wrappers and u8strftime against a recorder that stands in for the wide runtime.
// For the file calls the tests look at the result, at errno and at whether the wide routine was
// reached. For u8strftime they script wcsftime to copy its format, which makes the formatted text
// known in advance, and vary the caller's room to see where it is cut.
class RuntimeWrappers : public ::testing::Test {
  protected:
    Utf8ModeGuard on_{true};
    RecordingServices recorder_;
    // 153 bytes, long enough for the conversion to ask for a block that fail_allocation can
    // refuse.
    const std::string long_path_ = std::string(150, 'd') + "/\xC3\xA9";
};

TEST_F(RuntimeWrappers, AConversionWithoutMemoryKeepsTheRuntimeUncalled) {
    struct Case {
        const char *routine;
        std::function<bool()> failed;  // the wrapper's failure result
        int error;
    };
    const char *p = long_path_.c_str();
    const Case cases[] = {
        {"_wfopen", [&] { return u8fopen(p, "r") == nullptr; }, ENOMEM},
        {"_wfreopen", [&] { return u8freopen(p, "r", stdin) == nullptr; }, ENOMEM},
        {"_wremove", [&] { return u8remove(p) == -1; }, ENOMEM},
        {"_wrename", [&] { return u8rename(p, p) == -1; }, EAGAIN},
    };
    for (const Case &c : cases) {
        // Each row starts without earlier calls and with its first allocation set to fail.
        recorder_.clear();
        recorder_.fail_allocation(1);
        errno = 0;
        EXPECT_TRUE(c.failed()) << c.routine;
        EXPECT_EQ(errno, c.error) << c.routine;
        EXPECT_TRUE(recorder_.calls_named(c.routine).empty()) << c.routine;
    }
}

TEST_F(RuntimeWrappers, NullTextsAreInvalidArguments) {
    // Not empty at first, so the null format row shows that the wrapper clears it.
    char out[8] = "x";
    struct tm t {};
    const std::function<bool()> cases[] = {
        [] { return u8fopen(nullptr, "r") == nullptr; },
        [] { return u8fopen("x", nullptr) == nullptr; },
        [] { return u8freopen(nullptr, "r", stdin) == nullptr; },
        [] { return u8freopen("x", nullptr, stdin) == nullptr; },
        [] { return u8remove(nullptr) == -1; },
        [] { return u8rename(nullptr, "x") == -1; },
        [] { return u8rename("x", nullptr) == -1; },
        [&] { return u8strftime(out, sizeof out, nullptr, &t) == 0 && out[0] == '\0'; },
        [&] { return u8strftime(nullptr, sizeof out, "%Y", &t) == 0; },
    };
    int row = 0;
    for (const auto &failed : cases) {
        errno = 0;
        EXPECT_TRUE(failed()) << "row " << row;
        EXPECT_EQ(errno, EINVAL) << "row " << row;
        ++row;
    }
    // Looked at once for all rows: the null is found before any wide routine is called.
    EXPECT_TRUE(recorder_.calls().empty());
}

// wcsftime that "formats" by copying the format (enough to see the conversions).
void format_as_copy(RecordingServices &recorder) {
    MBKIT_SCRIPT(recorder, wcsftime,
                 [](WCHAR *out, std::size_t room, const WCHAR *format, const struct tm *) {
                     const std::size_t n = std::char_traits<char16_t>::length(format);
                     // The room counts the terminator, so a text of n units needs n + 1; like the
                     // real routine, this returns 0 otherwise.
                     if (n >= room) return std::size_t{0};
                     std::memcpy(out, format, (n + 1) * sizeof(WCHAR));
                     return n;
                 });
}

TEST_F(RuntimeWrappers, StrftimeCopiesWholeAndCutsInFrontOfACharacterThatDoesNotFit) {
    format_as_copy(recorder_);
    struct tm t {};
    const char *ten = "12:\xE6\x97\xA5 (x)";  // 10 bytes: "12:" 日 " (x)"
    ASSERT_EQ(std::strlen(ten), 10u);
    char out[16];
    EXPECT_EQ(u8strftime(out, 11, ten, &t), 10u);
    EXPECT_STREQ(out, ten);
    EXPECT_EQ(u8strftime(out, 10, ten, &t), 0u);  // 9 bytes kept
    EXPECT_STREQ(out, "12:\xE6\x97\xA5 (x");
    // Room 5 leaves 4 bytes for text: three for "12:" and one, too few for the three of the next
    // character. The result is 0 although text was kept, so 0 does not mean an empty buffer.
    EXPECT_EQ(u8strftime(out, 5, ten, &t), 0u);  // 日 would be split: "12:" only
    EXPECT_STREQ(out, "12:");
    EXPECT_EQ(u8strftime(out, 0, ten, &t), 0u);
    EXPECT_EQ(u8strftime(out, sizeof out, "", &t), 0u);
    EXPECT_STREQ(out, "");
}

TEST_F(RuntimeWrappers, StrftimeCutsAsUtf8WhateverTheNativeCodeset) {
    format_as_copy(recorder_);
    mbkit::test::NativeCodeset western(0);  // single-byte: its own rules would split UTF-8
    struct tm t {};
    char out[8];
    std::memset(out, '#', sizeof out);
    // ab€€ cut to at most 4 bytes: "ab", where a byte-wise cut would keep half a €.
    EXPECT_EQ(u8strftime(out, 5, "ab\xE2\x82\xAC\xE2\x82\xAC", &t), 0u);
    EXPECT_STREQ(out, "ab");
    // One byte more and the first euro sign fits whole: 2 + 3 bytes and the terminator make 6.
    EXPECT_EQ(u8strftime(out, 6, "ab\xE2\x82\xAC\xE2\x82\xAC", &t), 0u);
    EXPECT_STREQ(out, "ab\xE2\x82\xAC");
}

TEST_F(RuntimeWrappers, StrftimeWithAFormattedTimeTooLongForItsBuffersGivesEmpty) {
    format_as_copy(recorder_);
    struct tm t {};
    const std::string format(600, 'y');  // more than 511 units
    char out[8] = "junk";
    // Here wcsftime itself returns 0, since 600 units exceed its room.
    EXPECT_EQ(u8strftime(out, sizeof out, format.c_str(), &t), 0u);
    EXPECT_STREQ(out, "");
    // This time wcsftime succeeds; the step to UTF-8 is what fails, and the caller gets an empty
    // text rather than the part that would fit.
    const std::string cjk = [] {  // 400 units, 1200 UTF-8 bytes: more than 1023
        std::string s;
        for (int i = 0; i < 400; ++i)
            s += "\xE6\x97\xA5";
        return s;
    }();
    std::strcpy(out, "junk");
    EXPECT_EQ(u8strftime(out, sizeof out, cjk.c_str(), &t), 0u);
    EXPECT_STREQ(out, "");
}

}  // namespace
