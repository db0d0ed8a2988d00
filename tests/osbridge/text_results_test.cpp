// utf8 mode on: text results come back as UTF-8 within the caller's bound;
// the wide routine's counts are returned; a text that does not fit fails the
// call instead of succeeding with an empty text.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// Stores text with its terminator into a wide buffer of room units; returns
// the text's units.
DWORD put(const std::u16string &text, LPWSTR buffer, std::size_t room) {
    EXPECT_LT(text.size(), room);
    std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(text.size());
}

const std::u16string kPath = u"/tmp/\u65E5\u672C/";  // 8 units, 12 UTF-8 bytes
const char *const kPathUtf8 = "/tmp/\xE6\x97\xA5\xE6\x9C\xAC/";

class TextResults : public ::testing::Test {
  protected:
    Utf8ModeGuard on_{true};
    RecordingServices recorder_;
};

TEST_F(TextResults, TempPathReturnsTheWideCountAndFailsWhenTheTextDoesNotFit) {
    MBKIT_SCRIPT(recorder_, GetTempPathW, [](DWORD size, LPWSTR buffer) -> DWORD {
        if (size <= kPath.size()) return static_cast<DWORD>(kPath.size() + 1);
        return put(kPath, buffer, size);
    });
    char out[32];
    EXPECT_EQ(u8GetTempPath(sizeof out, out), 8u);  // units, as the wide routine counts
    EXPECT_STREQ(out, kPathUtf8);
    EXPECT_EQ(recorder_.only("GetTempPathW").args[0], 32u);

    char small[10];  // the 8 units fit 10 units, the 13 bytes do not fit 10 bytes
    std::memset(small, '#', sizeof small);
    mbkit::win::SetLastError(0);
    EXPECT_EQ(u8GetTempPath(sizeof small, small), 0u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_STREQ(small, "");

    recorder_.clear();
    EXPECT_EQ(u8GetTempPath(0, nullptr), 9u);  // a size query: no wide buffer
    EXPECT_EQ(recorder_.only("GetTempPathW").args[1], 0u);
}

TEST_F(TextResults, ModuleFileNameTellsTheRoutineTheCallersSize) {
    MBKIT_SCRIPT(recorder_, GetModuleFileNameW, [](HMODULE, LPWSTR buffer, DWORD size) -> DWORD {
        buffer[size] = u'!';  // the wide buffer has one unit more than it is told of
        return put(u"/opt/\u00E9", buffer, size);
    });
    char out[16];
    EXPECT_EQ(u8GetModuleFileName(nullptr, out, sizeof out), 6u);
    EXPECT_STREQ(out, "/opt/\xC3\xA9");
    EXPECT_EQ(recorder_.only("GetModuleFileNameW").args[2], 16u);
    char tiny[7];  // 6 units fit 7, the 8 bytes do not
    EXPECT_EQ(u8GetModuleFileName(nullptr, tiny, sizeof tiny), 0u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_STREQ(tiny, "");
}

TEST_F(TextResults, TimeAndDateFormatsAndStringsCountUnits) {
    MBKIT_SCRIPT(recorder_, GetTimeFormatW,
                 [](LCID, DWORD, const SYSTEMTIME *, LPCWSTR, LPWSTR buffer, int count) -> int {
                     if (count == 0) return 6;
                     return static_cast<int>(put(u"10\u6642", buffer, count)) + 1;
                 });
    MBKIT_SCRIPT(recorder_, GetDateFormatW,
                 [](LCID, DWORD, const SYSTEMTIME *, LPCWSTR, LPWSTR buffer, int count) -> int {
                     return static_cast<int>(put(u"25.12.", buffer, count)) + 1;
                 });
    MBKIT_SCRIPT(recorder_, LoadStringW, [](HINSTANCE, UINT, LPWSTR buffer, int count) -> int {
        return static_cast<int>(put(u"Fehler \u00FC", buffer, count));
    });
    char out[16];
    EXPECT_EQ(u8GetTimeFormat(0x411, 0, nullptr, nullptr, out, sizeof out), 4);
    EXPECT_STREQ(out, "10\xE6\x99\x82");
    EXPECT_EQ(u8GetTimeFormat(0x411, 0, nullptr, nullptr, nullptr, 0), 6);
    EXPECT_EQ(recorder_.calls_named("GetTimeFormatW")[1].args[4], 0u);
    EXPECT_EQ(u8GetDateFormat(0x407, 0, nullptr, "dd.MM.", out, sizeof out), 7);
    EXPECT_STREQ(out, "25.12.");
    EXPECT_EQ(u8LoadString(nullptr, 5, out, sizeof out), 8);
    EXPECT_STREQ(out, "Fehler \xC3\xBC");
    char four[5];  // "10時" is 5 bytes with its terminator... and 6 do not fit 5
    EXPECT_EQ(u8GetTimeFormat(0x411, 0, nullptr, nullptr, four, 5), 0);
    EXPECT_STREQ(four, "");
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(TextResults, ComputerNameIsWrittenOnlyOnSuccess) {
    bool succeed = false;
    MBKIT_SCRIPT(recorder_, GetComputerNameW, [&](LPWSTR buffer, LPDWORD size) -> BOOL {
        if (!succeed) {
            *size = 20;
            mbkit::win::SetLastError(ERROR_BUFFER_OVERFLOW);
            return FALSE;
        }
        *size = put(u"h\u00F6st", buffer, *size);
        return TRUE;
    });
    char out[16] = "untouched";
    DWORD size = sizeof out;
    EXPECT_FALSE(u8GetComputerName(out, &size));
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(size, 20u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
    succeed = true;
    size = sizeof out;
    EXPECT_TRUE(u8GetComputerName(out, &size));
    EXPECT_STREQ(out, "h\xC3\xB6st");
    EXPECT_EQ(size, 4u);  // the wide routine's count
}

TEST_F(TextResults, UserNameIsConvertedWhateverTheOutcome) {
    bool succeed = false;
    MBKIT_SCRIPT(recorder_, GetUserNameW, [&](LPWSTR buffer, LPDWORD size) -> BOOL {
        if (!succeed) {
            *size = 30;
            mbkit::win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        *size = put(u"\u7530\u4E2D", buffer, *size) + 1;
        return TRUE;
    });
    char out[8] = "junk";
    DWORD size = sizeof out;
    EXPECT_FALSE(u8GetUserName(out, &size));
    EXPECT_STREQ(out, "");  // a failed call leaves an empty string
    EXPECT_EQ(size, 30u);
    succeed = true;
    size = sizeof out;
    EXPECT_TRUE(u8GetUserName(out, &size));
    EXPECT_STREQ(out, "\xE7\x94\xB0\xE4\xB8\xAD");
    EXPECT_EQ(size, 3u);
    char small[4];
    size = sizeof small;  // 2 units + terminator fit 4 units; 7 bytes do not fit 4
    EXPECT_FALSE(u8GetUserName(small, &size));
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_STREQ(small, "");
}

TEST_F(TextResults, UserNameWithoutASizePointerIsAnInvalidParameter) {
    char out[8];
    EXPECT_FALSE(u8GetUserName(out, nullptr));
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(recorder_.calls_named("GetUserNameW").empty());
}

TEST_F(TextResults, RegistryKeyClassThatDoesNotFitIsMoreData) {
    MBKIT_SCRIPT(recorder_, RegQueryInfoKeyW,
                 [](HKEY, LPWSTR key_class, LPDWORD class_size, LPDWORD, LPDWORD subkeys, LPDWORD,
                    LPDWORD, LPDWORD, LPDWORD, LPDWORD, LPDWORD, PFILETIME) -> LSTATUS {
                     *class_size = put(u"Kl\u00E4sse", key_class, *class_size);
                     if (subkeys) *subkeys = 3;
                     return ERROR_SUCCESS;
                 });
    char out[16];
    DWORD size = sizeof out, subkeys = 0;
    EXPECT_EQ(u8RegQueryInfoKey(HKEY_LOCAL_MACHINE, out, &size, nullptr, &subkeys, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(out, "Kl\xC3\xA4sse");
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(subkeys, 3u);
    char small[7];
    size = sizeof small;
    EXPECT_EQ(u8RegQueryInfoKey(HKEY_LOCAL_MACHINE, small, &size, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    EXPECT_STREQ(small, "");
}

// Every text-result wrapper whose wide routine succeeded with a text that
// fits the caller's count in units but not in bytes: the routine's failure
// value, ERROR_INSUFFICIENT_BUFFER and an empty string, never a success with
// a cut or empty text.
TEST_F(TextResults, ATextThatFitsInUnitsButNotInBytesFailsEveryWrapper) {
    const std::u16string text = u"\u65E5\u672C\u8A9E";  // 3 units, 9 bytes
    auto fill = [&](LPWSTR buffer, std::size_t room) { return put(text, buffer, room); };
    MBKIT_SCRIPT(recorder_, GetDateFormatW,
                 [&](LCID, DWORD, const SYSTEMTIME *, LPCWSTR, LPWSTR b, int n) -> int {
                     return static_cast<int>(fill(b, n)) + 1;
                 });
    MBKIT_SCRIPT(recorder_, LoadStringW, [&](HINSTANCE, UINT, LPWSTR b, int n) -> int {
        return static_cast<int>(fill(b, n));
    });
    MBKIT_SCRIPT(recorder_, GetProfileStringW,
                 [&](LPCWSTR, LPCWSTR, LPCWSTR, LPWSTR b, DWORD n) -> DWORD { return fill(b, n); });
    MBKIT_SCRIPT(recorder_, GetComputerNameW, [&](LPWSTR b, LPDWORD n) -> BOOL {
        *n = fill(b, *n);
        return TRUE;
    });
    MBKIT_SCRIPT(recorder_, GetModuleFileNameW,
                 [&](HMODULE, LPWSTR b, DWORD n) -> DWORD { return fill(b, n); });
    struct Row {
        const char *wrapper;
        std::function<bool(char *, int)> failed;
    };
    const Row rows[] = {
        {"u8GetDateFormat",
         [](char *b, int n) { return u8GetDateFormat(0, 0, nullptr, nullptr, b, n) == 0; }},
        {"u8LoadString", [](char *b, int n) { return u8LoadString(nullptr, 1, b, n) == 0; }},
        {"u8GetProfileString",
         [](char *b, int n) { return u8GetProfileString("s", "k", "", b, DWORD(n)) == 0; }},
        {"u8GetComputerName",
         [](char *b, int n) {
             DWORD size = DWORD(n);
             return u8GetComputerName(b, &size) == FALSE;
         }},
        {"u8GetModuleFileName",
         [](char *b, int n) { return u8GetModuleFileName(nullptr, b, DWORD(n)) == 0; }},
    };
    for (const Row &row : rows) {
        char out[8];
        std::memset(out, '#', sizeof out);
        mbkit::win::SetLastError(0);
        EXPECT_TRUE(row.failed(out, sizeof out)) << row.wrapper;
        EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER))
            << row.wrapper;
        EXPECT_STREQ(out, "") << row.wrapper;
        char big[16];
        EXPECT_FALSE(row.failed(big, sizeof big)) << row.wrapper;
        EXPECT_STREQ(big, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E") << row.wrapper;
    }
}

TEST_F(TextResults, AWideBufferThatCannotBeAllocatedFailsWithOutOfMemory) {
    recorder_.fail_allocation(1);
    char out[16];
    EXPECT_EQ(u8GetTempPath(sizeof out, out), 0u);
    EXPECT_EQ(mbkit::win::GetLastError(), static_cast<DWORD>(ERROR_OUTOFMEMORY));
    EXPECT_TRUE(recorder_.calls_named("GetTempPathW").empty());
}

}  // namespace
