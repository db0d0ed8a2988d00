// u8GetLocaleInfo: numeric items from the narrow routine, size queries in
// UTF-8 bytes, texts converted within the caller's count.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// Checks u8GetLocaleInfo in utf8 mode against a scripted GetLocaleInfoW that gives the same month
// name for whatever locale and item it is asked. The fixture installs that script before each
// test, so what varies between the calls is the wrapper's own work: picking the routine,
// converting the text and reporting errors.
const std::u16string kMonth = u"\u4E00\u6708";  // 一月: 2 units, 6 UTF-8 bytes

class LocaleInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        MBKIT_SCRIPT(recorder_, GetLocaleInfoW, [](LCID, LCTYPE, LPWSTR buffer, int count) -> int {
            // Two units and the NUL make 3, a count of UTF-16 units that the wrapper has to turn
            // into bytes.
            const int needed = static_cast<int>(kMonth.size()) + 1;
            if (count == 0) return needed;
            if (count < needed) {
                mbkit::win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            std::memcpy(buffer, kMonth.c_str(), needed * sizeof(WCHAR));
            return needed;
        });
    }
    Utf8ModeGuard on_{true};
    RecordingServices recorder_;
};

TEST_F(LocaleInfo, NumericItemsGoToTheNarrowRoutine) {
    char out[8];
    // Both items are binary, a number and a font signature, so a conversion to UTF-8 would damage
    // them.
    u8GetLocaleInfo(0x411, LOCALE_RETURN_NUMBER | LOCALE_IDATE, out, sizeof out);
    u8GetLocaleInfo(0x411, LOCALE_FONTSIGNATURE, out, sizeof out);
    EXPECT_EQ(recorder_.calls_named("GetLocaleInfoA").size(), 2u);
    EXPECT_TRUE(recorder_.calls_named("GetLocaleInfoW").empty());
}

TEST_F(LocaleInfo, SizeQueryAndTextCountUtf8Bytes) {
    // Three bytes for each of the two characters and one for the NUL.
    EXPECT_EQ(u8GetLocaleInfo(0x411, LOCALE_SMONTHNAME1, nullptr, 0), 7);
    char out[7];
    EXPECT_EQ(u8GetLocaleInfo(0x411, LOCALE_SMONTHNAME1, out, sizeof out), 7);
    EXPECT_STREQ(out, "\xE4\xB8\x80\xE6\x9C\x88");
    // Room for the six text bytes but not for the NUL.
    char small[6];
    EXPECT_EQ(u8GetLocaleInfo(0x411, LOCALE_SMONTHNAME1, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(LocaleInfo, BadArgumentsAndMissingMemory) {
    char out[8];
    EXPECT_EQ(u8GetLocaleInfo(0x411, LOCALE_SMONTHNAME1, out, -1), 0);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(u8GetLocaleInfo(0x411, LOCALE_SMONTHNAME1, nullptr, 4), 0);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    recorder_.fail_allocation(1);
    EXPECT_EQ(u8GetLocaleInfo(0x411, LOCALE_SMONTHNAME1, out, sizeof out), 0);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_OUTOFMEMORY));
    recorder_.fail_allocation(1);
    // A size query can run out of memory too, so 0 is a possible answer here as well.
    EXPECT_EQ(u8GetLocaleInfo(0x411, LOCALE_SMONTHNAME1, nullptr, 0), 0);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_OUTOFMEMORY));
}

}  // namespace
