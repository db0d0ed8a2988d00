// u8FormatMessage: the UTF-16 text the wide routine allocates comes back as
// UTF-8, in a new local block or in the caller's buffer; counts are bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// The ü is one UTF-16 unit but two UTF-8 bytes, so a result counted in units (21) cannot pass for
// one counted in bytes (22).
const std::u16string kMessage = u"Datei \u00FCberschrieben\r\n";  // 21 units
const std::string kMessageUtf8 =
    "Datei \xC3\xBC"
    "berschrieben\r\n";  // 22 bytes

class FormatMessage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scripted call allocates whatever the flags say, so it treats the buffer argument as
        // the address of a pointer. That holds only while u8FormatMessage passes such a slot even
        // for a caller's buffer.
        MBKIT_SCRIPT(
            recorder_, FormatMessageW,
            [this](DWORD flags, LPCVOID, DWORD, DWORD, LPWSTR buffer, DWORD, va_list *) -> DWORD {
                flags_seen_ = flags;
                // Ownership of this block passes to u8FormatMessage; the tests count LocalFree
                // calls to check that it is released.
                auto *block = static_cast<WCHAR *>(
                    mbkit::win::LocalAlloc(0, (kMessage.size() + 1) * sizeof(WCHAR)));
                std::memcpy(block, kMessage.c_str(), (kMessage.size() + 1) * sizeof(WCHAR));
                *reinterpret_cast<WCHAR **>(buffer) = block;
                // As with the real routine, the count leaves out the terminator.
                return static_cast<DWORD>(kMessage.size());
            });
    }
    Utf8ModeGuard on_{true};
    RecordingServices recorder_;
    DWORD flags_seen_ = 0;
};

TEST_F(FormatMessage, AllocatedTextIsAZeroFilledBlockOfFourBytesPerUnitPlusOne) {
    char *text = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE;
    EXPECT_EQ(u8FormatMessage(flags, nullptr, 7, 1024, reinterpret_cast<LPSTR>(&text), 0, nullptr),
              kMessageUtf8.size());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), kMessageUtf8);
    const auto allocs = recorder_.calls_named("LocalAlloc");
    ASSERT_EQ(allocs.size(), 2u);  // the fake's UTF-16 block, then the UTF-8 block
    // 21 units give 21 * 4 + 1 = 85 bytes, of which the text fills only 22.
    EXPECT_EQ(allocs[1].args, mbkit::test::words(LMEM_ZEROINIT, kMessage.size() * 4 + 1));
    // Starts at the terminator, index 22, and runs to the last byte, index 84.
    for (std::size_t i = kMessageUtf8.size(); i < kMessage.size() * 4 + 1; ++i)
        ASSERT_EQ(text[i], '\0') << i;
    EXPECT_EQ(recorder_.calls_named("LocalFree").size(), 1u);  // the UTF-16 text
    // The returned block belongs to the caller. It is freed after the LocalFree count above, which
    // must cover the UTF-16 text alone.
    mbkit_LocalFree(text);
}

TEST_F(FormatMessage, CallersBufferGetsTheTextAndTheWideCallAlwaysAllocates) {
    char out[64];
    EXPECT_EQ(u8FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 2, 0, out, sizeof out, nullptr),
              kMessageUtf8.size());
    EXPECT_EQ(std::string(out), kMessageUtf8);
    EXPECT_EQ(flags_seen_,
              static_cast<DWORD>(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER));
    // Argument 5 is the size, handed on unchanged as 64 although the wide call allocates.
    EXPECT_EQ(recorder_.only("FormatMessageW").args[5], sizeof out);
}

TEST_F(FormatMessage, ATextLongerThanTheCallersBufferGivesAnEmptyStringAndZero) {
    char out[22];  // 21 units fit, 23 bytes with the terminator do not
    // The filler makes the check of out[0] prove that a terminator was written.
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(u8FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 2, 0, out, sizeof out, nullptr),
              0u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(out[0], '\0');
    // The UTF-16 text is released on the failure path too.
    EXPECT_EQ(recorder_.calls_named("LocalFree").size(), 1u);
}

TEST_F(FormatMessage, FormatStringsAreConvertedAndANullSlotIsAnInvalidParameter) {
    std::u16string source_seen;
    // Replaces the fixture's script: returning 0 without allocating makes the wide call fail, and
    // the source is copied while the call is still running.
    MBKIT_SCRIPT(recorder_, FormatMessageW,
                 [&](DWORD, LPCVOID source, DWORD, DWORD, LPWSTR, DWORD, va_list *) -> DWORD {
                     source_seen = static_cast<const WCHAR *>(source);
                     return 0;
                 });
    char out[64];
    EXPECT_EQ(
        u8FormatMessage(FORMAT_MESSAGE_FROM_STRING, "%1 \xC3\xA9", 0, 0, out, sizeof out, nullptr),
        0u);
    EXPECT_EQ(source_seen, u"%1 \u00E9");
    // Without this, the call recorded above would break the final check that a null slot is
    // refused before the wide routine is reached.
    recorder_.clear();
    EXPECT_EQ(u8FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, 1, 0, nullptr, 0, nullptr),
              0u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(recorder_.calls_named("FormatMessageW").empty());
}

}  // namespace
