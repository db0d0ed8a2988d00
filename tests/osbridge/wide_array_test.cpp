// u8WideCharToMultiByteArray: a new array of converted strings closed by a
// null entry, in any utf8 mode; bad counts and failed allocations give null.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;

void free_array(char **array) {
    for (char **p = array; *p != nullptr; ++p)
        std::free(*p);
    std::free(array);
}

TEST(WideArray, ConvertsEveryStringAndClosesTheArray) {
    mbkit::test::Utf8ModeGuard off(false);
    RecordingServices recorder;
    WCHAR a[] = u"\u65E5\u672C";
    WCHAR empty[] = u"";
    WCHAR *const strings[] = {a, empty};
    char **array = u8WideCharToMultiByteArray(2, strings, CP_UTF8);
    ASSERT_NE(array, nullptr);
    EXPECT_STREQ(array[0], "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_STREQ(array[1], "");
    EXPECT_EQ(array[2], nullptr);
    const auto conversions = recorder.calls_named("WideCharToMultiByte");
    ASSERT_EQ(conversions.size(), 2u);
    // Code page, no flags, the whole string, a buffer of (units + 1) * 4 bytes, no default.
    EXPECT_EQ(conversions[0].args[0], 65001u);
    EXPECT_EQ(conversions[0].args[1], 0u);
    EXPECT_EQ(conversions[0].args[3], static_cast<std::uint64_t>(-1));
    EXPECT_EQ(conversions[0].args[5], 12u);
    EXPECT_EQ(conversions[0].args[6], 0u);
    EXPECT_EQ(conversions[1].args[5], 4u);
    free_array(array);
}

TEST(WideArray, CountZeroAndNullEntries) {
    char **array = u8WideCharToMultiByteArray(0, nullptr, CP_UTF8);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array[0], nullptr);
    std::free(array);
    WCHAR b[] = u"b";
    WCHAR *const strings[] = {nullptr, b};
    array = u8WideCharToMultiByteArray(2, strings, CP_UTF8);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array[0], nullptr);
    EXPECT_STREQ(array[1], "b");
    std::free(array[1]);
    std::free(array);
}

TEST(WideArray, ANegativeCountIsAnInvalidParameter) {
    EXPECT_EQ(u8WideCharToMultiByteArray(-1, nullptr, CP_UTF8), nullptr);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// A code page the converter refuses fails the call (everything freed)
// rather than handing back empty strings for the texts.
TEST(WideArray, ACodePageTheConverterRefusesGivesNull) {
    WCHAR a[] = u"a", b[] = u"b";
    WCHAR *const strings[] = {a, b};
    mbkit::win::SetLastError(0);
    EXPECT_EQ(u8WideCharToMultiByteArray(2, strings, 12345), nullptr);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Under AddressSanitizer a block not freed here is reported as a leak.
}

TEST(WideArray, AFailedAllocationFreesEverythingAndGivesNull) {
    WCHAR a[] = u"a", b[] = u"b", c[] = u"c";
    WCHAR *const strings[] = {a, b, c};
    for (int nth = 1; nth <= 4; ++nth) {  // the array, then each string
        RecordingServices recorder;
        recorder.fail_allocation(nth);
        EXPECT_EQ(u8WideCharToMultiByteArray(3, strings, CP_UTF8), nullptr) << nth;
        EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_OUTOFMEMORY));
        // Under AddressSanitizer a block not freed here is reported as a leak.
    }
}

}  // namespace
