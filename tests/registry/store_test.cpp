// The registry store behind the Reg* services: names without regard to
// case, the narrow and wide forms agreeing, Windows sizes, per-handle rights,
// stale handles, information, enumeration, deletion and where the store
// lives.
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "frame/posix/handle_table.h"
#include "registry/registry_fixture.h"

namespace {

using mbkit::test::RegistryTest;
using mbkit::test::ScopedEnv;
using mbkit::test::ScratchDir;
using mbkit::test::wide_bytes;
namespace win = mbkit::win;

// Drives the Reg* calls end to end and checks their status codes, sizes and bytes against what
// Windows callers expect. The fixture's create() and open() supply most handles, set_a and set_w
// write values, and read_a and read_w fetch them back, so a value written through one form can be
// compared through the other. Handles a test opens itself go into keys_ or are closed on the spot.
// The last two tests do without the fixture: they point the environment at a scratch folder and
// look at the store file itself with stat.
const BYTE *bytes(const char *s) {
    return reinterpret_cast<const BYTE *>(s);
}

// The length comes from the string, so a terminator is stored when the caller includes it in data
// and left out otherwise. Nothing is added here, which lets a test write text with no NUL or with
// no bytes.
LSTATUS set_a(HKEY key, const char *name, DWORD type, const std::string &data) {
    return win::RegSetValueExA(key, name, 0, type, bytes(data.data()),
                               static_cast<DWORD>(data.size()));
}

// data holds raw bytes, not UTF-16 units: callers pass the result of wide_bytes, and the size
// handed on is a byte count.
LSTATUS set_w(HKEY key, const char16_t *name, DWORD type, const std::string &data) {
    return win::RegSetValueExW(key, name, 0, type, bytes(data.data()),
                               static_cast<DWORD>(data.size()));
}

// The value's type and bytes through the narrow or wide form.
struct Read {
    // Status of the size query if that failed, otherwise of the read that followed it.
    LSTATUS status;
    DWORD type;
    // Keeps any stored terminator, so comparisons must include it. Empty when the size query
    // failed.
    std::string data;
};
// Asks for the size with a null buffer, then reads into a string of that size. A failed first call
// returns at once, which is how a test sees ERROR_ACCESS_DENIED in status with no data.
Read read_a(HKEY key, const char *name) {
    DWORD type = 0, size = 0;
    LSTATUS rc = win::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return {rc, type, {}};
    std::string data(size, '\0');
    rc = win::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(data.data()),
                               &size);
    // The second call writes the length back into size, so the string is cut to what that call
    // reported.
    data.resize(size);
    return {rc, type, data};
}
// The same two steps as read_a, but sizes and data are the UTF-16 bytes: "d" with its terminator
// comes back as 4 bytes here and as 2 there.
Read read_w(HKEY key, const char16_t *name) {
    DWORD type = 0, size = 0;
    LSTATUS rc = win::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return {rc, type, {}};
    std::string data(size, '\0');
    rc = win::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE *>(data.data()),
                               &size);
    data.resize(size);
    return {rc, type, data};
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndRootsAreSeparate) {
    HKEY made = create("Software\\Vostra\\\xC3\x84rger");  // Ärger
    // The explicit length of 4 is needed because the value contains NULs; built from the bare
    // literal, the string would stop after the first byte.
    ASSERT_EQ(set_a(made, "Port", REG_DWORD, std::string("\x2A\0\0\0", 4)), ERROR_SUCCESS);

    HKEY again = nullptr;
    DWORD disposition = 0;
    // Ä (C3 84) and ä (C3 A4) must match as well, so the case folding has to go beyond ASCII. An
    // ASCII-only fold would make a second key here and report it as new.
    ASSERT_EQ(win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\VOSTRA\\\xC3\xA4RGER", 0, nullptr,
                                   0, KEY_READ, nullptr, &again, &disposition),
              ERROR_SUCCESS);
    keys_.push_back(again);
    EXPECT_EQ(disposition, DWORD{REG_OPENED_EXISTING_KEY});
    EXPECT_EQ(read_a(again, "PORT").data, std::string("\x2A\0\0\0", 4));
    EXPECT_EQ(read_w(again, u"pOrT").type, DWORD{REG_DWORD});

    // Writing under another spelling replaces the value and keeps its name.
    ASSERT_EQ(set_a(made, "PORT", REG_SZ, std::string("x\0", 2)), ERROR_SUCCESS);
    char name[16];
    DWORD len = sizeof name;
    // The first write used "Port" and the second "PORT"; the name listed must be the first one.
    ASSERT_EQ(win::RegEnumValueA(made, 0, name, &len, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "Port");
    // No value at index 1 shows that the write as "PORT" replaced the entry and did not add a
    // second one.
    EXPECT_EQ(win::RegEnumValueA(made, 1, name, &len, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);

    // The path exists under HKEY_LOCAL_MACHINE by now, yet must not be found under the other root.
    open("Software\\Vostra", KEY_READ, ERROR_FILE_NOT_FOUND, HKEY_CURRENT_USER);
    create("Software\\Vostra", HKEY_CURRENT_USER);
    // Making the parent under this root must not bring in the subkey that the other root has below
    // the same path.
    HKEY user =
        open("Software\\Vostra\\\xC3\x84rger", KEY_READ, ERROR_FILE_NOT_FOUND, HKEY_CURRENT_USER);
    EXPECT_EQ(user, nullptr);
}

TEST_F(RegistryTest, NarrowAndWideFormsAgree) {
    HKEY key = create("Software\\Agree");
    // Six bytes: a, NUL, the two bytes of ß, NUL, and the NUL that ends the list.
    const std::string multi_utf8("a\0\xC3\x9F\0\0", 6);
    // Four units are given and wide_bytes appends the terminating one, so the list ends in two NUL
    // units: 5 units, 10 bytes. The unterminated row below removes that added unit again: 13
    // characters are 26 bytes.
    const std::string multi_wide = wide_bytes(std::u16string(u"a\0\u00DF\0", 4));
    // Text types are converted between the two columns, while REG_BINARY and REG_DWORD must be
    // identical in both, even where the bytes are not valid UTF-8. Unterminated and empty text
    // must come back just as it was, with no NUL added.
    struct Row {
        DWORD type;
        std::string narrow;  // as the narrow form writes and reads it (UTF-8 code page)
        std::string wide;    // as the wide form does
    } rows[] = {
        {REG_SZ,
         std::string("Gr\xC3\xBC\xC3\x9F"
                     "e\0",
                     8),
         wide_bytes(u"Gr\u00FC\u00DFe")},
        {REG_EXPAND_SZ, std::string("%HOME%\\x\0", 9), wide_bytes(u"%HOME%\\x")},
        {REG_MULTI_SZ, multi_utf8, multi_wide},
        {REG_SZ, std::string("no terminator"), wide_bytes(u"no terminator").substr(0, 26)},
        {REG_BINARY, std::string("\xFF\x00\xC3", 3), std::string("\xFF\x00\xC3", 3)},
        {REG_DWORD, std::string("\x01\x02\x03\x04", 4), std::string("\x01\x02\x03\x04", 4)},
        {REG_SZ, std::string(), std::string()},
    };
    // Each row goes narrow to wide and then wide to narrow. "v" and "V" are one value, so every
    // write replaces the one before, including its type.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        ASSERT_EQ(set_a(key, "v", row.type, row.narrow), ERROR_SUCCESS);
        Read wide = read_w(key, u"v");
        EXPECT_EQ(wide.status, ERROR_SUCCESS);
        EXPECT_EQ(wide.type, row.type);
        EXPECT_EQ(wide.data, row.wide);
        ASSERT_EQ(set_w(key, u"V", row.type, row.wide), ERROR_SUCCESS);
        Read narrow = read_a(key, "V");
        EXPECT_EQ(narrow.type, row.type);
        EXPECT_EQ(narrow.data, row.narrow);
    }
}

TEST_F(RegistryTest, NarrowFormsSpeakTheAnsiCodePage) {
    // Written in windows-1252, read back in UTF-8 and UTF-16.
    env_.set("MBKIT_ACP", "1252");
    HKEY key = create("Software\\Gr\xFC\xDF");
    // The literal is split because e is a hex digit: written together, \xDFe would be read as a
    // single escape. The same goes for the E in the query below.
    ASSERT_EQ(set_a(key,
                    "Stra\xDF"
                    "e",
                    REG_SZ, std::string("Gr\xFC\xDF\0", 5)),
              ERROR_SUCCESS);
    DWORD size = 0;
    ASSERT_EQ(win::RegQueryValueExA(key,
                                    "STRA\xDF"
                                    "E",
                                    nullptr, nullptr, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 5u) << "one byte a character in windows-1252";
    // The wide form shows that the text was converted on the way in: the single byte FC has become
    // the unit 00FC.
    EXPECT_EQ(read_w(key, u"stra\u00DFe").data, wide_bytes(u"Gr\u00FC\u00DF"));
    // From here on narrow arguments and results are UTF-8, though the key and value were written
    // under the other code page.
    env_.set("MBKIT_ACP", "65001");
    HKEY same = open("Software\\GR\xC3\x9C\xC3\x9F", KEY_READ);
    // The same text now takes 7 bytes instead of 5, since ü and ß need two each.
    EXPECT_EQ(read_a(same,
                     "Stra\xC3\x9F"
                     "e")
                  .data,
              std::string("Gr\xC3\xBC\xC3\x9F\0", 7));
}

TEST_F(RegistryTest, SizeQueriesAndMoreDataAsWindowsReportsThem) {
    HKEY key = create("Software\\Sizes");
    const std::string text(
        "Gr\xC3\xBC\xC3\x9F"
        "e\0",
        8);  // 6 UTF-16 units with the NUL
    ASSERT_EQ(set_a(key, "Greeting", REG_SZ, text), ERROR_SUCCESS);

    // size starts at 1, too small for the value, to show that the capacity is ignored when the
    // buffer is null: the call succeeds and reports the full size.
    DWORD type = 0, size = 1;
    EXPECT_EQ(win::RegQueryValueExA(key, "Greeting", nullptr, &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 8u) << "narrow size: the code page's bytes";
    size = 1;
    EXPECT_EQ(win::RegQueryValueExW(key, u"Greeting", nullptr, &type, nullptr, &size),
              ERROR_SUCCESS);
    // 6 units of 2 bytes, against 8 bytes for the same text in UTF-8.
    EXPECT_EQ(size, 12u) << "wide size: the stored bytes";

    BYTE buf[16];
    std::memset(buf, '#', sizeof buf);
    // One byte short of the 8 needed. The call must fail and still report the full size, so that a
    // caller can allocate and try again.
    size = 7;
    EXPECT_EQ(win::RegQueryValueExA(key, "Greeting", nullptr, &type, buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    // One byte short of 12 for the wide form. The size reported is in bytes here too, not in
    // characters.
    size = 11;
    EXPECT_EQ(win::RegQueryValueExW(key, u"Greeting", nullptr, &type, buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 12u);
    // Filled again so that the check of buf[8] below does not depend on what the two failed calls
    // did to the buffer.
    std::memset(buf, '#', sizeof buf);
    // An exact fit must succeed; the terminator is already part of the 8 bytes and needs no extra
    // room.
    size = 8;
    EXPECT_EQ(win::RegQueryValueExA(key, "Greeting", nullptr, &type, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), 8), text);
    EXPECT_EQ(buf[8], '#') << "nothing written past the value";
    EXPECT_EQ(type, DWORD{REG_SZ});

    // Existence check, a buffer without a size, a reserved pointer, a missing value.
    EXPECT_EQ(win::RegQueryValueExA(key, "greeting", nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(win::RegQueryValueExA(key, "Greeting", nullptr, &type, buf, nullptr),
              ERROR_INVALID_PARAMETER);
    // The pointer itself must be null; the zero it points to does not make it acceptable.
    DWORD reserved = 0;
    EXPECT_EQ(win::RegQueryValueExA(key, "Greeting", &reserved, &type, nullptr, &size),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::RegQueryValueExA(key, "Absent", nullptr, &type, nullptr, &size),
              ERROR_FILE_NOT_FOUND);

    // Null and empty names are both the default value.
    ASSERT_EQ(set_a(key, nullptr, REG_SZ, std::string("d\0", 2)), ERROR_SUCCESS);
    EXPECT_EQ(read_a(key, "").data, std::string("d\0", 2));
    EXPECT_EQ(read_w(key, nullptr).data, wide_bytes(u"d"));
}

TEST_F(RegistryTest, HandlesKeepTheRightsTheyWereOpenedWith) {
    create("Software\\Rights\\Existing");
    HKEY reader = open("Software\\Rights", KEY_READ);
    // KEY_SET_VALUE alone allows writing but neither reading nor listing, the mirror image of the
    // reader.
    HKEY writer = open("Software\\Rights", KEY_SET_VALUE);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(set_a(reader, "x", REG_SZ, std::string("1\0", 2)), ERROR_ACCESS_DENIED);
    EXPECT_EQ(set_a(writer, "x", REG_SZ, std::string("1\0", 2)), ERROR_SUCCESS);
    // The value was written through this same handle a line earlier; having written it gives no
    // right to read it.
    EXPECT_EQ(read_a(writer, "x").status, ERROR_ACCESS_DENIED);
    EXPECT_EQ(read_a(reader, "x").status, ERROR_SUCCESS);
    // Deleting a value needs the right to set values, which KEY_READ does not include.
    EXPECT_EQ(win::RegDeleteValueA(reader, "x"), ERROR_ACCESS_DENIED);

    char name[32];
    DWORD len = sizeof name;
    EXPECT_EQ(win::RegEnumKeyExA(writer, 0, name, &len, nullptr, nullptr, nullptr, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegEnumKeyExA(reader, 0, name, &len, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);

    // Below a read handle an existing key opens, a new one is not made.
    HKEY sub = nullptr;
    EXPECT_EQ(
        win::RegCreateKeyExA(reader, "existing", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr),
        ERROR_SUCCESS);
    win::RegCloseKey(sub);
    // sub still holds the number of the handle just closed, so the null expected below shows that
    // the failing call itself clears the result.
    EXPECT_EQ(win::RegCreateKeyExA(reader, "New", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(sub, nullptr);
    // A refused creation must leave no key behind, not just return an error.
    open("Software\\Rights\\New", KEY_READ, ERROR_FILE_NOT_FOUND);

    // Generic rights map to the registry's.
    HKEY generic = open("Software\\Rights", GENERIC_READ);
    EXPECT_EQ(set_a(generic, "y", REG_SZ, std::string("1\0", 2)), ERROR_ACCESS_DENIED);
    EXPECT_EQ(read_a(generic, "x").status, ERROR_SUCCESS);
}

TEST_F(RegistryTest, ClosedForeignAndDeletedKeysAreRefused) {
    HKEY key = create("Software\\Stale");
    // A second handle to the same key. It must outlive the closing of the first and is used below
    // to watch the key being deleted.
    HKEY other = open("Software\\Stale", KEY_READ);
    DWORD size = 0;
    EXPECT_EQ(win::RegCloseKey(key), ERROR_SUCCESS);
    // key is closed by hand and is the first entry, so it is taken out of keys_ to keep a dead
    // handle from staying in the list.
    keys_.erase(keys_.begin());
    EXPECT_EQ(win::RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(win::RegQueryValueExA(key, "x", nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);
    // A number that was not obtained from any open call must be refused by lookup, not followed as
    // a pointer.
    EXPECT_EQ(win::RegQueryValueExA(reinterpret_cast<HKEY>(0x1230), "x", nullptr, nullptr, nullptr,
                                    &size),
              ERROR_INVALID_HANDLE);
    // Closing a root reports success and has no lasting effect: the deletion below still goes
    // through the same root.
    EXPECT_EQ(win::RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);

    // A handle of another kind is not a key.
    namespace posix = mbkit::win::posix;
    // Key handles share a table with other kinds, so a live handle of kind File tests that the
    // kind is checked and not just whether the handle exists.
    void *file =
        posix::handle_open(posix::HandleKind::File, std::make_shared<posix::HandleObject>());
    EXPECT_EQ(win::RegCloseKey(static_cast<HKEY>(file)), ERROR_INVALID_HANDLE);
    EXPECT_EQ(win::RegSetValueExA(static_cast<HKEY>(file), "x", 0, REG_SZ, bytes(""), 1),
              ERROR_INVALID_HANDLE);
    // The refused close above must have left the handle open, so it is released here under its own
    // kind.
    posix::handle_close(file, posix::HandleKind::File);

    // Deletion works while other is still open. That handle then answers ERROR_KEY_DELETED, which
    // differs from the ERROR_INVALID_HANDLE of a closed one.
    ASSERT_EQ(win::RegDeleteKeyA(HKEY_LOCAL_MACHINE, "software\\stale"), ERROR_SUCCESS);
    EXPECT_EQ(win::RegQueryValueExA(other, "x", nullptr, nullptr, nullptr, &size),
              ERROR_KEY_DELETED);
    EXPECT_EQ(win::RegQueryInfoKeyA(other, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);
    // A key made again under the same name is another key.
    create("Software\\Stale");
    // The handle stays tied to the key it was opened on. If it were looked up again by path, it
    // would now reach the new key and report a missing value instead.
    EXPECT_EQ(win::RegQueryValueExA(other, "x", nullptr, nullptr, nullptr, &size),
              ERROR_KEY_DELETED);
}

TEST_F(RegistryTest, NamesAndTextsWithQuotesSemicolonsAndNonAsciiReadBackExactly) {
    // None of the names has a backslash, which would split it into two keys. They hold characters
    // with a meaning in queries and format strings, and text outside ASCII.
    const char *names[] = {
        "it's \"quoted\"",
        "a;b; DROP TABLE keys; --",
        "') OR 1=1 --",
        "percent %s %d %n",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",  // 日本語
        "\xF0\x9F\x98\x80 emoji",                // a surrogate pair in UTF-16
    };
    for (const char *name : names) {
        SCOPED_TRACE(name);
        // Each name serves as key name, value name and text at once, so all three ways into the
        // store get the same awkward characters.
        HKEY key = create((std::string("Software\\Names\\") + name).c_str());
        std::string text = std::string(name) + '\0';
        ASSERT_EQ(set_a(key, name, REG_SZ, text), ERROR_SUCCESS);
        EXPECT_EQ(read_a(key, name).data, text);
        char got[64];
        DWORD len = sizeof got;
        ASSERT_EQ(win::RegEnumValueA(key, 0, got, &len, nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_STREQ(got, name);
        // The length reported leaves out the terminator, and counts bytes in the narrow form: 9
        // for the three Japanese characters.
        EXPECT_EQ(len, std::strlen(name));
    }
    HKEY parent = open("Software\\Names", KEY_READ);
    DWORD subkeys = 0;
    ASSERT_EQ(win::RegQueryInfoKeyA(parent, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // One subkey for each name: none was split, cut short or merged with another.
    EXPECT_EQ(subkeys, std::size(names));
}

TEST_F(RegistryTest, KeyInformationAndEnumeration) {
    HKEY key = nullptr;
    ASSERT_EQ(
        win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Info", 0, const_cast<char *>("Klasse"),
                             0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    keys_.push_back(key);
    create("Software\\Info\\b");
    create("Software\\Info\\A");
    HKEY with_class = nullptr;
    // Opened relative to key, and given the longest subkey name (3) and the one subkey class (2)
    // that the maxima below are checked against.
    ASSERT_EQ(win::RegCreateKeyExW(key, u"ccc", 0, const_cast<char16_t *>(u"xy"), 0, KEY_ALL_ACCESS,
                                   nullptr, &with_class, nullptr),
              ERROR_SUCCESS);
    keys_.push_back(with_class);
    ASSERT_EQ(set_a(key, "n1", REG_DWORD, std::string(4, '\0')), ERROR_SUCCESS);
    ASSERT_EQ(set_w(key, u"longer", REG_SZ, wide_bytes(u"abcd")), ERROR_SUCCESS);
    // Another spelling of n1, so the count stays at two values and n1 keeps its place ahead of
    // "longer".
    ASSERT_EQ(set_a(key, "N1", REG_DWORD, std::string(4, '\1')), ERROR_SUCCESS);

    char cls[16];
    DWORD cls_len = sizeof cls, subkeys = 0, max_sub = 0, max_cls = 0, values = 0, max_name = 0,
          max_data = 0;
    FILETIME written{};
    ASSERT_EQ(win::RegQueryInfoKeyA(key, cls, &cls_len, nullptr, &subkeys, &max_sub, &max_cls,
                                    &values, &max_name, &max_data, nullptr, &written),
              ERROR_SUCCESS);
    EXPECT_STREQ(cls, "Klasse");
    // Without the terminator, although the capacity passed in has to leave room for it.
    EXPECT_EQ(cls_len, 6u);
    EXPECT_EQ(subkeys, 3u);
    EXPECT_EQ(max_sub, 3u);
    EXPECT_EQ(max_cls, 2u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(max_name, 6u);
    // Sizes are those of the stored UTF-16: "abcd" and its terminator are 5 units, 10 bytes, more
    // than the 4 of the REG_DWORD.
    EXPECT_EQ(max_data, 10u);
    // A FILETIME counts 100-nanosecond steps from 1601, so a present-day time always has a nonzero
    // upper half. Zero would mean an unset field or a time in seconds.
    EXPECT_NE(written.dwHighDateTime, 0u);
    // "Klasse" needs 7 with its terminator, so 6 is one too few. The length reported is still 6,
    // and a caller has to add one before trying again.
    cls_len = 6;
    EXPECT_EQ(win::RegQueryInfoKeyA(key, cls, &cls_len, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    EXPECT_EQ(cls_len, 6u);

    // Opening the key again through creation keeps the class it was made with.
    HKEY same = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(
        win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "software\\INFO", 0, const_cast<char *>("Other"),
                             0, KEY_READ, nullptr, &same, &disposition),
        ERROR_SUCCESS);
    keys_.push_back(same);
    EXPECT_EQ(disposition, DWORD{REG_OPENED_EXISTING_KEY});
    char16_t wcls[16];
    // Counted in characters, not bytes: 16 is the number of elements in wcls.
    DWORD wcls_len = 16;
    ASSERT_EQ(win::RegQueryInfoKeyW(same, wcls, &wcls_len, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(wcls), u"Klasse");
    EXPECT_EQ(wcls_len, 6u);

    // Subkeys come in case-folded order, values in the order first written.
    const char *want_keys[] = {"A", "b", "ccc"};
    for (DWORD i = 0; i < 3; ++i) {
        char name[8];
        // Set anew in each round because the call overwrites it with the name's length: the 1 left
        // by "A" would be too small for "b" and its terminator.
        DWORD len = sizeof name;
        ASSERT_EQ(win::RegEnumKeyExA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_STREQ(name, want_keys[i]);
    }
    char16_t wname[8];
    DWORD wlen = 3;  // "ccc" needs 4 with its terminator
    EXPECT_EQ(win::RegEnumKeyExW(key, 2, wname, &wlen, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    wlen = 8;
    EXPECT_EQ(win::RegEnumKeyExW(key, 3, wname, &wlen, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);

    char16_t vname[8];
    DWORD vlen = 8, type = 0, size = 0;
    // With a null data pointer the call gives the name and the size of the data together, as a
    // size query does.
    ASSERT_EQ(win::RegEnumValueW(key, 0, vname, &vlen, nullptr, &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(vname), u"n1");
    EXPECT_EQ(size, 4u);
    BYTE small[4];
    size = sizeof small;
    // The call before left the length of "n1" here. Without the reset, ERROR_MORE_DATA could come
    // from the name and not from the data being tested.
    vlen = 8;
    EXPECT_EQ(win::RegEnumValueW(key, 1, vname, &vlen, nullptr, &type, small, &size),
              ERROR_MORE_DATA);
    // "longer" holds 10 bytes against a buffer of 4; the size needed is reported along with the
    // failure.
    EXPECT_EQ(size, 10u);
}

TEST_F(RegistryTest, CreatingMakesEveryMissingKeyAndDeletingGoesLeafFirst) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // Both a and b are missing at this point, and the single trailing backslash is accepted.
    ASSERT_EQ(win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Tree\\a\\b\\", 0, nullptr, 0,
                                   KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    keys_.push_back(key);
    EXPECT_EQ(disposition, DWORD{REG_CREATED_NEW_KEY});
    // The key in between must exist in its own right, found here under another case.
    open("Software\\Tree\\A", KEY_READ);

    EXPECT_EQ(win::RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Tree\\a"), ERROR_ACCESS_DENIED)
        << "a key with subkeys stays";
    // The handle in key is still open on b; that does not prevent the deletion. Once b is gone, a
    // has no subkeys and can go too.
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Tree\\a\\b"), ERROR_SUCCESS);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Tree\\a\\b"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Tree\\a"), ERROR_SUCCESS);
    // create() opens the key that is already there; deleting a's branch has left Tree itself in
    // place.
    EXPECT_EQ(win::RegDeleteValueA(create("Software\\Tree"), "none"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED) << "a root stays";

    // Paths: empty names are refused, names are at most 255 units.
    const struct {
        const char *path;
        LSTATUS want;
    } paths[] = {
        {"\\Software", 161},
        {"Software\\\\Tree", 161},
        {"Software\\Tree\\", ERROR_SUCCESS},
        {"", ERROR_SUCCESS},
    };
    for (const auto &row : paths)
        open(row.path, KEY_READ, row.want);
    // One unit over the limit of 255. The limit is for a single name, so the "Software" in front
    // does not count towards it.
    std::string long_name = "Software\\" + std::string(256, 'x');
    HKEY none = nullptr;
    EXPECT_EQ(win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, long_name.c_str(), 0, nullptr, 0,
                                   KEY_ALL_ACCESS, nullptr, &none, nullptr),
              ERROR_INVALID_PARAMETER);
    // The key exists, so the error comes from the null result pointer alone.
    EXPECT_EQ(win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST(RegistryStoreFile, AppearsOnTheFirstWriteWithPrivateModes) {
    ScratchDir dir;
    // Neither folder exists yet, so the first write has to make two levels before the file.
    const std::string store = dir.file("new/deeper/registry.db");
    ScopedEnv env("MBKIT_REGISTRY", store.c_str());
    HKEY key = nullptr;
    // A store that is not there reads as an empty one: the key is not found, and the missing file
    // is no error of its own.
    EXPECT_EQ(win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    struct stat st {};
    EXPECT_NE(::stat(store.c_str(), &st), 0) << "reading creates nothing";

    ASSERT_EQ(win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                                   nullptr, &key, nullptr),
              ERROR_SUCCESS);
    win::RegCloseKey(key);
    ASSERT_EQ(::stat(store.c_str(), &st), 0);
    // The mask drops the file type bits that stat returns in the same field.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.file("new/deeper").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The outer folder is checked as well, since setting the mode on the innermost one alone would
    // leave this one open to others.
    ASSERT_EQ(::stat(dir.file("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(RegistryStoreFile, DefaultsToTheStateFolder) {
    ScratchDir dir;
    // The path is wanted under XDG_STATE_HOME when that is absolute, and otherwise under
    // .local/state in HOME. A relative setting counts as none.
    const struct {
        const char *state;  // XDG_STATE_HOME, or null
        std::string want;
    } rows[] = {
        {"state", dir.file("state/mbkit/registry.db")},
        {nullptr, dir.file(".local/state/mbkit/registry.db")},
        {"relative/ignored", dir.file(".local/state/mbkit/registry.db")},
    };
    for (const auto &row : rows) {
        // The first letter tells the rows apart: "state" becomes an absolute path in the scratch
        // folder, while "relative/ignored" and null leave this empty.
        std::string state = row.state && row.state[0] != 'r' ? dir.file(row.state) : "";
        ScopedEnv env;
        env.set("MBKIT_REGISTRY", nullptr).set("HOME", dir.path().c_str());
        // Null is passed on as null, the relative row as it stands, and the first row as the
        // absolute path built above.
        env.set("XDG_STATE_HOME", row.state == nullptr ? nullptr
                                  : state.empty()      ? row.state
                                                       : state.c_str());
        HKEY key = nullptr;
        // Creating a key is what makes the file appear; opening one for reading would leave
        // nothing for stat to find.
        ASSERT_EQ(win::RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                                       nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        win::RegCloseKey(key);
        struct stat st {};
        EXPECT_EQ(::stat(row.want.c_str(), &st), 0) << row.want;
    }
}

}  // namespace
