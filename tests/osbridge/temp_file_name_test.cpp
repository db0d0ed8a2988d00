// u8GetTempFileName: the name within the caller's 260 bytes, or 0 with
// ERROR_BUFFER_OVERFLOW and no file left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// Checks what u8GetTempFileName does with the name the wide routine produced. name_is stores the
// name in the fixture and scripts the routine to write it, so it must be called before the
// wrapper; the script returns the caller's number, or 0x1A2B when that is zero. The tests then
// follow the two outcomes: a name that fits is converted, one that does not gives 0, and the file
// is removed only if the call made it.
class TempFileName : public ::testing::Test {
  protected:
    void name_is(const std::u16string &name) {
        name_ = name;
        MBKIT_SCRIPT(recorder_, GetTempFileNameW,
                     [this](LPCWSTR, LPCWSTR, UINT unique, LPWSTR out) -> UINT {
                         EXPECT_EQ(out[0], 0);  // the local buffer starts empty
                         std::memcpy(out, name_.c_str(), (name_.size() + 1) * sizeof(WCHAR));
                         return unique != 0 ? unique : 0x1A2B;
                     });
    }
    Utf8ModeGuard on_{true};
    RecordingServices recorder_;
    std::u16string name_;
};

TEST_F(TempFileName, NameComesBackAsUtf8) {
    name_is(u"/tmp/\u00E9XP1A2B.TMP");
    char name[260];
    EXPECT_EQ(u8GetTempFileName("/tmp", "\xC3\xA9XP", 0, name), 0x1A2Bu);
    EXPECT_STREQ(name, "/tmp/\xC3\xA9XP1A2B.TMP");
    EXPECT_TRUE(recorder_.calls_named("_wremove").empty());
}

TEST_F(TempFileName, ANameThatDoesNotFitRemovesTheFileTheCallCreated) {
    // 200 units of three UTF-8 bytes each: fits the routine's 260 units, not 260 bytes.
    const std::u16string long_name = u"/tmp/" + std::u16string(200, u'\u65E5');
    name_is(long_name);
    char name[260];
    EXPECT_EQ(u8GetTempFileName(nullptr, "EXP", 0, name), 0u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
    EXPECT_STREQ(name, "");
    // The removal gets the whole wide name, 605 bytes as UTF-8, which the caller's buffer could
    // not hold.
    const auto removed = recorder_.only("_wremove");
    EXPECT_EQ(removed.texts[0], mbkit::test::utf8_of(long_name.c_str()));
}

TEST_F(TempFileName, WithAUniqueNumberNothingWasCreatedSoNothingIsRemoved) {
    name_is(u"/tmp/" + std::u16string(200, u'\u65E5'));
    char name[260];
    // A nonzero number makes the routine build a name without creating a file, so a removal here
    // could delete someone else's.
    EXPECT_EQ(u8GetTempFileName(nullptr, "EXP", 7, name), 0u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
    EXPECT_TRUE(recorder_.calls_named("_wremove").empty());
}

}  // namespace
