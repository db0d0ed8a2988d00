// The registry settings entry points: the server key and its subkeys, the
// version keys of products, the failure messages, and keys or values that do
// not fit their buffers.
#include <cstring>
#include <string>
#include <vector>

#include "mbkit/regcfg.h"
#include "registry/registry_fixture.h"
#include "support/exact_buffer.h"

namespace {

using mbkit::test::RegistryTest;
namespace win = mbkit::win;

// Shared by the tests of this process and kept in the order shown, so tests can compare the whole
// list.
std::vector<std::string> g_boxes;

// Joins caption and text, which is why expected entries begin "Error: Error: ": the first comes
// from the caption, the second from the text. A wrong owner or type adds a suffix that breaks the
// exact comparisons.
int record_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    g_boxes.push_back(std::string(caption) + ": " + text +
                      (owner == nullptr && type == MB_OK ? "" : " (owner or type wrong)"));
    return IDOK;
}

class RegcfgTest : public RegistryTest {
  protected:
    RegcfgTest() { g_boxes.clear(); }

    // Writes a value with the narrow routine into an existing or new key.
    void put(const char *path, const char *name, DWORD type, const std::string &data) {
        // The fixture closes this handle. The data goes in with its exact length, so a missing or
        // extra NUL is stored as given, which the terminator tests rely on.
        HKEY key = create(path);
        ASSERT_EQ(
            win::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE *>(data.data()),
                                static_cast<DWORD>(data.size())),
            ERROR_SUCCESS);
    }
    // Treats a failed open of whatever cause as absence. It closes its own handle, since it does
    // not go through the fixture's open().
    bool exists(const char *path) {
        HKEY key = nullptr;
        if (win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        win::RegCloseKey(key);
        return true;
    }

    win::ScopedService<decltype(win::Services::MessageBoxA)> box_{&win::Services::MessageBoxA,
                                                                  record_box};
};

TEST_F(RegcfgTest, ServerKeyAndItsSubkeys) {
    ASSERT_EQ(regcfgcreatekey("Ports"), 1);
    EXPECT_TRUE(exists("Software\\Vostra\\KVServer\\Ports"));
    ASSERT_EQ(regcfgsetstring("Ports", "Base", "4000"), 1);
    char out[512];
    // Key and value names are found whatever their case: "ports" and "BASE" reach what was stored
    // as "Ports" and "Base".
    ASSERT_EQ(regcfggetstring("ports", "BASE", out), 1);
    EXPECT_STREQ(out, "4000");

    // Null and empty subkeys both name the server key itself.
    ASSERT_EQ(regcfgcreatekey(nullptr), 1);
    ASSERT_EQ(regcfgsetstring("", "Home", "/srv"), 1);
    ASSERT_EQ(regcfggetstring(nullptr, "Home", out), 1);
    EXPECT_STREQ(out, "/srv");
    // A subkey does not fall back to its parent's values, and the failed read clears the "/srv"
    // left in the buffer by the call before.
    EXPECT_EQ(regcfggetstring("Ports", "Home", out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(g_boxes.empty()) << "the server-key entry points fail silently";
}

TEST_F(RegcfgTest, SetStringNeedsAnExistingKeyAndAText) {
    EXPECT_EQ(regcfgsetstring("Missing", "x", "1"), 0);
    EXPECT_FALSE(exists("Software\\Vostra\\KVServer\\Missing")) << "nothing created";
    ASSERT_EQ(regcfgcreatekey("Missing"), 1);
    // The key exists by now, so only the null text can cause this failure.
    EXPECT_EQ(regcfgsetstring("Missing", "x", nullptr), 0);
    EXPECT_EQ(regcfgsetstring("Missing", "x", "1"), 1);
}

// regcfggetstring takes no size, so callers must supply 512 bytes. A stored string of 511
// characters plus NUL just fits; 512 bytes without a NUL are refused, while the 13 bytes of
// "Short" come back with a terminator added.
TEST_F(RegcfgTest, GetStringReadsOnlyTerminatedStringsThatFit) {
    const std::string key = "Software\\Vostra\\KVServer";
    put(key.c_str(), "Dword", REG_DWORD, std::string("\1\0\0\0", 4));
    put(key.c_str(), "Full", REG_SZ, std::string(511, 'f') + '\0');
    put(key.c_str(), "Unterminated", REG_SZ, std::string(512, 'u'));
    put(key.c_str(), "Large", REG_SZ, std::string(600, 'l') + '\0');
    put(key.c_str(), "Short", REG_SZ, "short, no NUL");
    const struct {
        const char *name;
        int want;
        std::string text;
    } rows[] = {
        {"Dword", 0, ""},        {"Full", 1, std::string(511, 'f')},  // 512 bytes with its NUL
        {"Unterminated", 0, ""},                                      // no room for the NUL
        {"Large", 0, ""},        {"Short", 1, "short, no NUL"},      {"Absent", 0, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The '#' fill proves that the call wrote the terminator; after a failure the first byte
        // must be NUL.
        std::vector<char> out(512, '#');
        EXPECT_EQ(regcfggetstring("", row.name, out.data()), row.want);
        EXPECT_EQ(std::string(out.data()), row.text) << "always terminated";
    }
}

TEST_F(RegcfgTest, MultiStringSizeQueryThenReadAndListsComeBackClosed) {
    const std::string key = "Software\\Vostra\\KVServer\\Lists";
    // The explicit lengths keep the embedded NULs, where a plain literal would end at the first
    // one. The three lists take 6, 5 and 4 bytes, but each is reported and returned as the same
    // closed 6 bytes.
    put(key.c_str(), "Closed", REG_MULTI_SZ, std::string("a\0bc\0\0", 6));
    put(key.c_str(), "OneNul", REG_MULTI_SZ, std::string("a\0bc\0", 5));
    put(key.c_str(), "NoNul", REG_MULTI_SZ, std::string("a\0bc", 4));
    put(key.c_str(), "Text", REG_SZ, std::string("a\0", 2));
    for (const char *name : {"Closed", "OneNul", "NoNul"}) {
        SCOPED_TRACE(name);
        unsigned size = 0;
        // A size query returns 0 like a failure does; the caller learns the result from the size
        // alone.
        EXPECT_EQ(regcfggetmultistring("Lists", name, nullptr, &size), 0);
        EXPECT_EQ(size, 6u) << "room for the closing double NUL";
        // One byte short: the call fails but raises the size from 5 to 6, so the caller can retry
        // with a larger buffer.
        unsigned small = 5;
        std::vector<char> out(6, '#');
        EXPECT_EQ(regcfggetmultistring("Lists", name, out.data(), &small), 0);
        EXPECT_EQ(small, 6u);
        EXPECT_EQ(regcfggetmultistring("Lists", name, out.data(), &size), 1);
        EXPECT_EQ(std::string(out.data(), 6), std::string("a\0bc\0\0", 6));
        EXPECT_EQ(size, 6u) << "left as the caller gave it";
    }
    // Ample room, so the refusal comes from the value's type and not from its size.
    unsigned size = 64;
    char out[64];
    EXPECT_EQ(regcfggetmultistring("Lists", "Text", out, &size), 0) << "not a list";
    EXPECT_EQ(regcfggetmultistring("Lists", "Closed", out, nullptr), 0);
}

TEST_F(RegcfgTest, ServerPathsBeyondTheirBufferAreRefusedNotShortened) {
    // "Software\Vostra\KVServer\" is 25 bytes; 486 more make 511, which fits
    // the 512-byte buffer with its NUL.
    const std::string fits =
        std::string(200, 'a') + "\\" + std::string(200, 'b') + "\\" + std::string(84, 'c');
    ASSERT_EQ(fits.size(), 486u);
    ASSERT_EQ(regcfgcreatekey(fits.c_str()), 1);
    EXPECT_EQ(regcfgsetstring(fits.c_str(), "v", "deep"), 1);

    const std::string too_long = fits + "c";  // would be 512 bytes without its NUL
    // A marker in the server key: if an overlong path were cut back to that key, the set below
    // would replace "server" with "wrong" and the reads would find a value.
    ASSERT_EQ(regcfgcreatekey(nullptr), 1);
    ASSERT_EQ(regcfgsetstring(nullptr, "v", "server"), 1);
    char out[512];
    EXPECT_EQ(regcfgcreatekey(too_long.c_str()), 0);
    EXPECT_EQ(regcfgsetstring(too_long.c_str(), "v", "wrong"), 0);
    EXPECT_EQ(regcfggetstring(too_long.c_str(), "v", out), 0);
    unsigned size = 0;
    EXPECT_EQ(regcfggetmultistring(too_long.c_str(), "v", out, &size), 0);
    ASSERT_EQ(regcfggetstring(nullptr, "v", out), 1);
    EXPECT_STREQ(out, "server") << "the server key was not written instead";
}

TEST_F(RegcfgTest, VersionKeyWriteThenRead) {
    // Unlike regcfgsetstring, this creates the key it writes to.
    ASSERT_EQ(regcfgversionset("Prod", "Version", "7.1"), 1);
    EXPECT_TRUE(exists("SOFTWARE\\Vostra\\Prod\\CurrentVersion"));
    char out[16];
    ASSERT_EQ(regcfgversionget("prod", "version", out, sizeof out), 1);
    EXPECT_STREQ(out, "7.1");

    // Missing values and keys fail silently; a null text writes nothing.
    EXPECT_EQ(regcfgversionget("Prod", "Absent", out, sizeof out), 0);
    EXPECT_EQ(regcfgversionget("Other", "Version", out, sizeof out), 0);
    // The null text is refused before the key is made, as the check for "Other" below confirms.
    EXPECT_EQ(regcfgversionset("Other", "Version", nullptr), 0);
    EXPECT_FALSE(exists("SOFTWARE\\Vostra\\Other"));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(RegcfgTest, VersionGetSizesAndTerminators) {
    const std::string key = "SOFTWARE\\Vostra\\Prod\\CurrentVersion";
    put(key.c_str(), "Bare", REG_SZ, "abcd");
    put(key.c_str(), "Nul", REG_SZ, std::string("abc\0", 4));
    put(key.c_str(), "Number", REG_DWORD, std::string("\7\0\0\0", 4));
    const struct {
        const char *name;
        int size;
        int want;
        std::string text;  // the buffer's bytes after the call, when it succeeded
    } rows[] = {
        {"Bare", 4, 0, ""},                            // fills the buffer, no NUL
        {"Bare", 5, 1, std::string("abcd\0", 5)},      // terminated after the bytes read
        {"Nul", 4, 1, std::string("abc\0", 4)},        // fits with its NUL
        {"Number", 4, 1, std::string("\7\0\0\0", 4)},  // any type, read as bytes
        {"Nul", 0, 0, ""},
        {"Nul", -1, 0, ""},  // never a huge unsigned size
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.size));
        // Sizes 0 and -1 still get one byte: casting -1 to std::size_t would ask for a huge
        // string.
        std::string bytes(static_cast<std::size_t>(row.size > 0 ? row.size : 1), '#');
        mbkit::test::ExactBuffer out(bytes);
        char *data = const_cast<char *>(out.data());
        EXPECT_EQ(regcfgversionget("Prod", row.name, data, row.size), row.want);
        // Compares the full length, so NULs inside and at the end count too; after a failure the
        // contents are left unchecked.
        if (row.want == 1) {
            EXPECT_EQ(std::string(data, out.size()), row.text);
        }
    }
    // Only "Bare" read into 4 bytes shows a message; the calls with size 0 and -1 fail silently.
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Error: Error: Unable to open value Bare, RegOpenKey = 234, Line = 416");
}

TEST_F(RegcfgTest, VersionKeysBeyondTheirBufferAreReportedNotShortened) {
    // "SOFTWARE\Vostra\" + P + "\CurrentVersion" must stay below 256 bytes.
    const std::string fits(256 - 1 - 16 - 15, 'p');
    ASSERT_EQ(regcfgversionset(fits.c_str(), "v", "1"), 1);
    // With 225 characters the prefix and product take 16 + 225 = 241 bytes and fit, but the suffix
    // brings them to 256, leaving no room for the NUL. The 300 characters of the next name
    // overflow before the suffix is reached.
    const std::string no_suffix(256 - 1 - 16 - 15 + 1, 'p');  // room for P but not the suffix
    const std::string no_product(300, 'p');
    for (const std::string *product : {&no_suffix, &no_product}) {
        g_boxes.clear();
        char out[8];
        EXPECT_EQ(regcfgversionset(product->c_str(), "v", "1"), 0);
        EXPECT_EQ(regcfgversionget(product->c_str(), "v", out, sizeof out), 0);
        // One box from the set and one from the get; clearing the list for each product keeps this
        // count exact.
        ASSERT_EQ(g_boxes.size(), 2u);
        for (const std::string &box : g_boxes) {
            EXPECT_EQ(box.rfind("Error: Error: Unable to open key SOFTWARE\\Vostra\\ppp", 0), 0u)
                << box;
            EXPECT_NE(box.find(", RegOpenKey = 87, Line = 371"), std::string::npos) << box;
            // Seven is the length of "Error: ", which record_box put in front; the text itself may
            // take 255 bytes plus its NUL.
            EXPECT_LE(box.size() - 7, 255u) << "the message fits its buffer";
        }
    }
    EXPECT_FALSE(exists(("SOFTWARE\\Vostra\\" + no_suffix).c_str())) << "no shorter key made";
    // The vendor key exists because the write with the fitting name created it on the way.
    HKEY vendor = open("SOFTWARE\\Vostra", KEY_READ);
    // Starts at 1, so the zero expected below must have been stored by the call.
    DWORD values = 1;
    ASSERT_EQ(win::RegQueryInfoKeyA(vendor, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    &values, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 0u) << "nothing written into the vendor key";
}

// Seam fakes that fail one registry routine with a fixed status.
LSTATUS g_status = ERROR_SUCCESS;
// Clears the handle as well, so the caller has nothing to use or close after the failure.
LSTATUS failing_open(HKEY, LPCSTR, DWORD, REGSAM, PHKEY result) {
    *result = nullptr;
    return g_status;
}
// Leaves the caller's buffer and size untouched; only the status tells what happened.
LSTATUS failing_query(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) {
    return g_status;
}
LSTATUS failing_set(HKEY, LPCSTR, DWORD, DWORD, const BYTE *, DWORD) {
    return g_status;
}

TEST_F(RegcfgTest, FailureMessagesNameTheCallSite) {
    // Made with the real routines, so the key can be opened in the blocks that fake only the query
    // or the set.
    ASSERT_EQ(regcfgversionset("Prod", "Version", "1"), 1);
    char out[16];
    {
        win::ScopedService fake(&win::Services::RegQueryValueExA, failing_query);
        g_status = ERROR_ACCESS_DENIED;
        EXPECT_EQ(regcfgversionget("Prod", "Version", out, sizeof out), 0);
        // A missing value is an ordinary answer and shows no box, so the six failing calls leave
        // five messages.
        g_status = ERROR_FILE_NOT_FOUND;
        EXPECT_EQ(regcfgversionget("Prod", "Version", out, sizeof out), 0);
    }
    {
        win::ScopedService fake(&win::Services::RegOpenKeyExA, failing_open);
        g_status = 1010;
        EXPECT_EQ(regcfgversionget("Prod", "Version", out, sizeof out), 0);
        g_status = ERROR_ACCESS_DENIED;
        EXPECT_EQ(regcfgversionget("Prod", "Version", out, sizeof out), 0);
    }
    {
        win::ScopedService fake(&win::Services::RegSetValueExA, failing_set);
        g_status = 1013;
        EXPECT_EQ(regcfgversionset("Prod", "Version", "2"), 0);
        const std::string long_name(300, 'n');
        EXPECT_EQ(regcfgversionset("Prod", long_name.c_str(), "2"), 0);
    }
    // The name is shortened, not the end of the message: 28 characters of lead-in, 196 of the 300
    // n's and 31 of status and line make 255.
    const std::string cut =
        "Error: Unable to open value " + std::string(196, 'n') + ", RegOpenKey = 1013, Line = 458";
    ASSERT_EQ(cut.size(), 255u);
    // In call order. Access denied has a wording of its own without numbers; other statuses are
    // printed with a line number that tells the step: 371 for opening the key, 458 for writing the
    // value.
    const std::vector<std::string> want = {
        "Error: Error: unable to open value: access denied.",
        "Error: Error: Unable to open key SOFTWARE\\Vostra\\Prod\\CurrentVersion, RegOpenKey = "
        "1010, Line = 371",
        "Error: Error: unable to open key: access denied.",
        "Error: Error: Unable to open value Version, RegOpenKey = 1013, Line = 458",
        "Error: " + cut,
    };
    EXPECT_EQ(g_boxes, want);
}

// Uses RegistryTest directly, because RegcfgTest would replace MessageBoxA and nothing would reach
// standard error.
TEST_F(RegistryTest, MessageBoxesReachStandardError) {
    ::testing::internal::CaptureStderr();
    // Too small on purpose: "toolong" needs 8 bytes with its NUL.
    char out[4];
    ASSERT_EQ(regcfgversionset("Prod", "Version", "toolong"), 1);
    EXPECT_EQ(regcfgversionget("Prod", "Version", out, sizeof out), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Error: Error: Unable to open value Version, RegOpenKey = 234, Line = 416\n");
}

}  // namespace
