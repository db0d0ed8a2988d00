// Record mappings field by field: find records, version records, fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// Checks how the u8 wrappers carry records between the wide and the narrow layouts. A test scripts
// the wide routine with a lambda that fills the wide record, calls the wrapper with a narrow one,
// and compares the numbers and the converted texts. The fixture keeps utf8 mode on and holds a
// recorder for one test, so scripts and recorded calls do not carry over. The helper put copies
// text and terminator without a bounds check, so the text must fit its field.
void put(const std::u16string &text, WCHAR *field) {
    std::memcpy(field, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
}

// The numbers 1 to 10 differ from one another, so swapped fields or swapped halves of a time fail
// a comparison.
WIN32_FIND_DATAW find_record(const std::u16string &name) {
    WIN32_FIND_DATAW w{};
    w.dwFileAttributes = FILE_ATTRIBUTE_READONLY;
    w.ftCreationTime = {1, 2};
    w.ftLastAccessTime = {3, 4};
    w.ftLastWriteTime = {5, 6};
    w.nFileSizeHigh = 7;
    w.nFileSizeLow = 8;
    w.dwReserved0 = 9;
    w.dwReserved1 = 10;
    put(name, w.cFileName);
    put(u"SHORT~1.TXT", w.cAlternateFileName);
    return w;
}

class RecordMappings : public ::testing::Test {
  protected:
    Utf8ModeGuard on_{true};
    RecordingServices recorder_;
};

TEST_F(RecordMappings, FindRecordsCopyEveryFieldAndConvertTheNames) {
    const HANDLE find = reinterpret_cast<HANDLE>(0x77);
    MBKIT_SCRIPT(recorder_, FindFirstFileW, [=](LPCWSTR, LPWIN32_FIND_DATAW data) {
        *data = find_record(u"\u00E9t\u00E9 \U0001F600.txt");
        return find;
    });
    WIN32_FIND_DATAA a;
    // A field the wrapper leaves out would keep its '#' bytes instead of passing as zero, and a
    // name without its terminator would run on into them.
    std::memset(&a, '#', sizeof a);
    EXPECT_EQ(u8FindFirstFile("*.txt", &a), find);
    EXPECT_EQ(a.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(a.ftCreationTime.dwLowDateTime, 1u);
    EXPECT_EQ(a.ftCreationTime.dwHighDateTime, 2u);
    EXPECT_EQ(a.ftLastAccessTime.dwLowDateTime, 3u);
    EXPECT_EQ(a.ftLastAccessTime.dwHighDateTime, 4u);
    EXPECT_EQ(a.ftLastWriteTime.dwLowDateTime, 5u);
    EXPECT_EQ(a.ftLastWriteTime.dwHighDateTime, 6u);
    EXPECT_EQ(a.nFileSizeHigh, 7u);
    EXPECT_EQ(a.nFileSizeLow, 8u);
    EXPECT_EQ(a.dwReserved0, 9u);
    EXPECT_EQ(a.dwReserved1, 10u);
    // The character before the extension is two UTF-16 units but four UTF-8 bytes, so this fails
    // if the halves of the pair are converted separately.
    EXPECT_STREQ(a.cFileName, "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80.txt");
    EXPECT_STREQ(a.cAlternateFileName, "SHORT~1.TXT");
}

TEST_F(RecordMappings, AFoundNameThatDoesNotFitFailsAndClosesTheFindHandle) {
    const HANDLE find = reinterpret_cast<HANDLE>(0x77);
    // Fits the 260 units of the wide field, but with its terminator exceeds the 260 bytes of the
    // narrow one.
    const std::u16string long_name(100, u'\u672C');  // 300 UTF-8 bytes
    MBKIT_SCRIPT(recorder_, FindFirstFileW, [&](LPCWSTR, LPWIN32_FIND_DATAW data) {
        *data = find_record(long_name);
        return find;
    });
    MBKIT_SCRIPT(recorder_, FindNextFileW, [&](HANDLE, LPWIN32_FIND_DATAW data) -> BOOL {
        *data = find_record(long_name);
        return TRUE;
    });
    WIN32_FIND_DATAA a;
    EXPECT_EQ(u8FindFirstFile("*", &a), INVALID_HANDLE_VALUE);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The search was open by then, and the caller, who gets INVALID_HANDLE_VALUE, has no handle to
    // close, so the wrapper must close it.
    EXPECT_EQ(recorder_.only("FindClose").args[0], mbkit::test::word_of(find));
    EXPECT_FALSE(u8FindNextFile(find, &a));
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_STREQ(a.cFileName, "");
}

TEST_F(RecordMappings, FindWithoutARecordPassesNone) {
    u8FindNextFile(reinterpret_cast<HANDLE>(0x77), nullptr);
    // The null goes through as it is; a wide record of the wrapper's own would show here as a
    // nonzero address.
    EXPECT_EQ(recorder_.only("FindNextFileW").args[1], 0u);
}

TEST_F(RecordMappings, VersionRecordsByDeclaredSize) {
    // Written by the script on each call, so it tells which of the two record sizes the wrapper
    // declared.
    DWORD size_seen = 0;
    MBKIT_SCRIPT(recorder_, GetVersionExW, [&](LPOSVERSIONINFOW info) -> BOOL {
        size_seen = info->dwOSVersionInfoSize;
        info->dwMajorVersion = 10;
        info->dwMinorVersion = 1;
        info->dwBuildNumber = 19045;
        info->dwPlatformId = VER_PLATFORM_WIN32_NT;
        put(u"Service Pack \u2162", info->szCSDVersion);
        // The service pack numbers and what follows them exist only in the extended record;
        // written into a basic one they would land past its end.
        if (size_seen == sizeof(OSVERSIONINFOEXW)) {
            auto *ex = reinterpret_cast<LPOSVERSIONINFOEXW>(info);
            ex->wServicePackMajor = 3;
            ex->wServicePackMinor = 4;
            ex->wSuiteMask = 0x100;
            ex->wProductType = 1;
            ex->wReserved = 5;
        }
        return TRUE;
    });
    OSVERSIONINFOA basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    EXPECT_TRUE(u8GetVersionEx(&basic));
    // 148 narrow bytes become 276 wide ones: 20 bytes of numbers plus 128 characters, at one byte
    // and at two.
    EXPECT_EQ(size_seen, sizeof(OSVERSIONINFOW));
    EXPECT_EQ(basic.dwOSVersionInfoSize, sizeof basic);  // not changed
    EXPECT_EQ(basic.dwMajorVersion, 10u);
    EXPECT_EQ(basic.dwMinorVersion, 1u);
    EXPECT_EQ(basic.dwBuildNumber, 19045u);
    EXPECT_EQ(basic.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_STREQ(basic.szCSDVersion, "Service Pack \xE2\x85\xA2");

    OSVERSIONINFOEXA ex{};
    ex.dwOSVersionInfoSize = sizeof ex;
    EXPECT_TRUE(u8GetVersionEx(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
    EXPECT_EQ(size_seen, sizeof(OSVERSIONINFOEXW));
    EXPECT_EQ(ex.wServicePackMajor, 3);
    EXPECT_EQ(ex.wServicePackMinor, 4);
    EXPECT_EQ(ex.wSuiteMask, 0x100);
    EXPECT_EQ(ex.wProductType, 1);
    EXPECT_EQ(ex.wReserved, 5);
}

TEST_F(RecordMappings, AVersionRecordWithAGarbageSizeIsNotWrittenPastItsBasicFields) {
    // Writes the extended fields without looking at the size, which has room only if the wrapper
    // passes an extended record.
    MBKIT_SCRIPT(recorder_, GetVersionExW, [](LPOSVERSIONINFOW info) -> BOOL {
        auto *ex = reinterpret_cast<LPOSVERSIONINFOEXW>(info);
        ex->wServicePackMajor = 3;
        ex->wReserved = 5;
        return TRUE;
    });
    // The array after starts where the extended fields would, and its 8 bytes match their three
    // WORDs and two BYTEs.
    struct {
        OSVERSIONINFOA record;
        unsigned char after[8];
    } guarded;
    std::memset(&guarded, 0xEE, sizeof guarded);
    guarded.record.dwOSVersionInfoSize = 12;  // garbage: served from the extended record
    EXPECT_TRUE(u8GetVersionEx(&guarded.record));
    EXPECT_EQ(recorder_.only("GetVersionExW").args.size(), 1u);
    for (unsigned char b : guarded.after)
        EXPECT_EQ(b, 0xEE);
}

TEST_F(RecordMappings, FontDescriptionsAskedWith60AreMappedAndAnswer92) {
    MBKIT_SCRIPT(recorder_, GetObjectW, [](HANDLE, int size, LPVOID buffer) -> int {
        // A font record is 28 bytes of numbers and 32 characters of face name: 28 + 32 = 60
        // narrow, 28 + 64 = 92 wide.
        EXPECT_EQ(size, 92);
        LOGFONTW f{};
        f.lfHeight = -12;
        f.lfWidth = 7;
        f.lfEscapement = 1;
        f.lfOrientation = 2;
        f.lfWeight = 700;
        f.lfItalic = 1;
        f.lfUnderline = 2;
        f.lfStrikeOut = 3;
        f.lfCharSet = 128;
        f.lfOutPrecision = 4;
        f.lfClipPrecision = 5;
        f.lfQuality = 6;
        f.lfPitchAndFamily = 49;
        put(u"\uFF2D\uFF33 \u660E\u671D", f.lfFaceName);
        std::memcpy(buffer, &f, sizeof f);
        return sizeof f;
    });
    LOGFONTA a{};
    EXPECT_EQ(u8GetObject(reinterpret_cast<HANDLE>(0x5), sizeof a, &a),
              92);  // kept as the wide size
    EXPECT_EQ(a.lfHeight, -12);
    EXPECT_EQ(a.lfWidth, 7);
    EXPECT_EQ(a.lfEscapement, 1);
    EXPECT_EQ(a.lfOrientation, 2);
    EXPECT_EQ(a.lfWeight, 700);
    EXPECT_EQ(a.lfItalic, 1);
    EXPECT_EQ(a.lfUnderline, 2);
    EXPECT_EQ(a.lfStrikeOut, 3);
    EXPECT_EQ(a.lfCharSet, 128);
    EXPECT_EQ(a.lfOutPrecision, 4);
    EXPECT_EQ(a.lfClipPrecision, 5);
    EXPECT_EQ(a.lfQuality, 6);
    EXPECT_EQ(a.lfPitchAndFamily, 49);
    EXPECT_STREQ(a.lfFaceName, "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D");
}

TEST_F(RecordMappings, OtherObjectDescriptionsArriveUnchanged) {
    MBKIT_SCRIPT(recorder_, GetObjectW, [](HANDLE, int size, LPVOID buffer) -> int {
        // Fills as many bytes as it is told, so a size changed by the wrapper would show in the
        // returned count.
        std::memset(buffer, 0x42, static_cast<std::size_t>(size));
        return size;
    });
    // 16 is not the 60 of a font record, so the bytes are not taken for text.
    unsigned char pen[16] = {};
    EXPECT_EQ(u8GetObject(reinterpret_cast<HANDLE>(0x6), sizeof pen, pen), 16);
    for (unsigned char b : pen)
        EXPECT_EQ(b, 0x42);
}

}  // namespace
