// u8RegQueryValueEx: string values as UTF-8 within the caller's bytes, other
// types as stored; u8RegSetValueEx stores the bytes as given.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// A stored value: its type and bytes, served the way the wide routine
// serves it (ERROR_MORE_DATA and the size when the buffer is too small).
struct StoredValue {
    DWORD type;
    // Raw bytes as the registry holds them: for a string, UTF-16 units including the terminator if
    // there is one.
    std::vector<BYTE> bytes;
    LSTATUS serve(LPDWORD type_out, LPBYTE data, LPDWORD size) const {
        if (type_out) *type_out = type;
        // The caller's room is read first because the next line overwrites it with the value's
        // size.
        const DWORD have = size ? *size : 0;
        if (size) *size = static_cast<DWORD>(bytes.size());
        // A size query: no data pointer means success whatever the room, which the null data test
        // relies on.
        if (data == nullptr) return ERROR_SUCCESS;
        if (have < bytes.size()) return ERROR_MORE_DATA;
        std::memcpy(data, bytes.data(), bytes.size());
        return ERROR_SUCCESS;
    }
};

StoredValue wide_string(DWORD type, const std::u16string &text, bool terminated = true) {
    StoredValue v{type, {}};
    // c_str() has a terminating unit behind the text, so one more unit may be copied.
    const auto *p = reinterpret_cast<const BYTE *>(text.c_str());
    v.bytes.assign(p, p + (text.size() + (terminated ? 1 : 0)) * sizeof(WCHAR));
    return v;
}

class RegistryValue : public ::testing::Test {
  protected:
    void serve(const StoredValue &value) {
        // Kept in the fixture because the script runs later, when the caller's temporary is gone.
        value_ = value;
        MBKIT_SCRIPT(recorder_, RegQueryValueExW,
                     [this](HKEY, LPCWSTR, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
                         return value_.serve(type, data, size);
                     });
    }
    LSTATUS query(char *data, DWORD *size, DWORD *type = nullptr) {
        return u8RegQueryValueEx(HKEY_LOCAL_MACHINE, "Pfad", nullptr, type,
                                 reinterpret_cast<LPBYTE>(data), size);
    }
    Utf8ModeGuard on_{true};
    RecordingServices recorder_;
    StoredValue value_;
};

TEST_F(RegistryValue, AsciiStringNeedsTheUtf16SizeAndComesBackAsUtf8) {
    serve(wide_string(REG_SZ, u"abc"));  // k = 3: 2k + 2 = 8 bytes
    char data[8];
    // One byte short of the 8 stored, though "abc" as UTF-8 would need only 4: the room is
    // measured in the stored form.
    DWORD size = 7, type = 0;
    EXPECT_EQ(query(data, &size, &type), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    size = 8;
    EXPECT_EQ(query(data, &size, &type), ERROR_SUCCESS);
    EXPECT_STREQ(data, "abc");
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(recorder_.calls_named("RegQueryValueExW").back().texts[1], std::string("Pfad"));
}

TEST_F(RegistryValue, NullDataStillPassesABufferSoALargeValueIsMoreData) {
    serve(wide_string(REG_EXPAND_SZ, u"%TEMP%\\x"));
    // Nine units with the terminator make 18 bytes. The script answers a null data pointer with
    // success, so ERROR_MORE_DATA shows that the wrapper passed a buffer of its own.
    DWORD size = 4;
    EXPECT_EQ(query(nullptr, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 18u);
    EXPECT_NE(recorder_.only("RegQueryValueExW").args[4], 0u);
}

TEST_F(RegistryValue, AUtf8TextLongerThanTheCallersBytesIsMoreDataWithASizeThatSucceeds) {
    // Three CJK characters: 8 bytes of UTF-16, 10 of UTF-8 with the terminator.
    serve(wide_string(REG_SZ, u"\u65E5\u672C\u8A9E"));
    char data[16];
    std::memset(data, '#', sizeof data);
    // Enough for the wide routine, so the refusal comes from the conversion: 9 bytes of text and a
    // terminator.
    DWORD size = 8;
    EXPECT_EQ(query(data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(data[0], '\0');  // not a cut string
    // The wrapper's own figure, 10 instead of the stored 8; the next call hands it straight back
    // as the room.
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(query(data, &size), ERROR_SUCCESS);  // the grow-and-retry loop ends
    EXPECT_STREQ(data, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
}

TEST_F(RegistryValue, AStringWithoutTerminatorIsReadOnlyAsFarAsItsSize) {
    // The routine fills the buffer it was told of but says the value has
    // 3 units, unterminated: the conversion stops there.
    MBKIT_SCRIPT(recorder_, RegQueryValueExW,
                 [](HKEY, LPCWSTR, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) -> LSTATUS {
                     *type = REG_SZ;
                     // No terminator is copied; reading beyond the reported 6 bytes would give
                     // "xyzQQQ".
                     std::memcpy(data, u"xyzQQQ", 12);
                     *size = 6;
                     return ERROR_SUCCESS;
                 });
    char data[12];
    DWORD size = sizeof data;
    EXPECT_EQ(query(data, &size), ERROR_SUCCESS);
    EXPECT_STREQ(data, "xyz");
    EXPECT_EQ(size, 6u);
}

TEST_F(RegistryValue, OtherTypesArriveAsStored) {
    StoredValue dword{REG_DWORD, {1, 2, 3, 4}};
    serve(dword);
    char data[4];
    DWORD size = 4, type = 0;
    EXPECT_EQ(query(data, &size, &type), ERROR_SUCCESS);
    EXPECT_EQ(std::memcmp(data, "\x01\x02\x03\x04", 4), 0);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // The length is explicit because the text holds nulls: 4 units and the added terminator are 10
    // bytes.
    serve(wide_string(REG_MULTI_SZ, std::u16string(u"a\0b\0", 4)));
    char multi[16];
    size = sizeof multi;
    EXPECT_EQ(query(multi, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::memcmp(multi, "a\0\0\0b\0\0\0\0\0", 10), 0);  // UTF-16 as stored
}

TEST_F(RegistryValue, SetValueStoresTheBytesAsGiven) {
    const char text[] = "\xC3\xA9t\xC3\xA9";
    u8RegSetValueEx(HKEY_LOCAL_MACHINE, "Name", 0, REG_SZ, reinterpret_cast<const BYTE *>(text),
                    sizeof text);
    const auto call = recorder_.only("RegSetValueExW");
    // Only the value name is converted. The data pointer is the caller's own and the count stays
    // 6, five bytes of text and the terminator, so UTF-8 bytes go in even as REG_SZ.
    EXPECT_EQ(call.args[4], mbkit::test::word_of(text));
    EXPECT_EQ(call.args[5], sizeof text);
    EXPECT_EQ(call.texts[1], std::string("Name"));
}

}  // namespace
