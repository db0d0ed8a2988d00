// utf8 mode on: the text arguments reach the wide routine as UTF-16, null
// as null, empty as empty; the other arguments pass unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::Utf8ModeGuard;

// Texts with characters of one, two, three and four UTF-8 bytes.
const char *const kA = "a-\xC3\xA9";              // a-é
// The leading letters differ, so arguments that change places show up as a wrong text.
const char *const kB = "b-\xE6\x97\xA5";          // b-日
// One character but two UTF-16 units, so the conversion has to form a surrogate pair.
const char *const kC = "c-\xF0\x9F\x98\x80";      // c-😀
const char *const kD = "d-\xC3\x9F\xE6\x9C\xAC";  // d-ß本

// One wrapper call and what the recorder should then hold. The texts are compared as UTF-8, so the
// same constant serves as input and as expected value.
struct Row {
    const char *routine;
    std::function<void()> call;
    // Indexes count the arguments of the wide routine from zero. An argument left out of the map
    // is expected to carry no text.
    std::map<std::size_t, std::string> texts;  // argument index -> text the routine got
};

std::vector<Row> rows() {
    // Static because the call that uses it runs after rows() has returned. The wrapper takes it as
    // writable, so a string literal would not do.
    static char command[] = "cmd \xC3\xA9";  // a writable command line
    return {
        {"OpenEventW", [] { u8OpenEvent(1, 0, kA); }, {{2, kA}}},
        {"CreateEventW", [] { u8CreateEvent(nullptr, 0, 0, kA); }, {{3, kA}}},
        {"CreateFileW", [] { u8CreateFile(kA, 1, 2, nullptr, 3, 4, nullptr); }, {{0, kA}}},
        {"CreateProcessW",
         [] {
             // The command line is argument 1 and is not in the expected texts; the CreateProcess
             // test below captures it in a script.
             u8CreateProcess(kA, command, nullptr, nullptr, 0, 0, nullptr, kB, nullptr, nullptr);
         },
         {{0, kA}, {7, kB}}},
        {"LoadLibraryW", [] { u8LoadLibrary(kA); }, {{0, kA}}},
        {"CreateNamedPipeW", [] { u8CreateNamedPipe(kA, 1, 2, 3, 4, 5, 6, nullptr); }, {{0, kA}}},
        {"MessageBoxW", [] { u8MessageBox(nullptr, kA, kB, 0); }, {{1, kA}, {2, kB}}},
        {"RegOpenKeyExW", [] { u8RegOpenKeyEx(HKEY_LOCAL_MACHINE, kA, 0, 1, nullptr); }, {{1, kA}}},
        {"RegSetValueExW",
         [] { u8RegSetValueEx(HKEY_LOCAL_MACHINE, kA, 0, REG_SZ, nullptr, 0); },
         {{1, kA}}},
        {"LoadLibraryExW", [] { u8LoadLibraryEx(kA, nullptr, 2); }, {{0, kA}}},
        {"CreateDCW", [] { u8CreateDC(kA, kB, kC, nullptr); }, {{0, kA}, {1, kB}, {2, kC}}},
        {"MoveFileExW", [] { u8MoveFileEx(kA, kB, 1); }, {{0, kA}, {1, kB}}},
        {"RegisterEventSourceW", [] { u8RegisterEventSource(kA, kB); }, {{0, kA}, {1, kB}}},
        {"OpenSCManagerW", [] { u8OpenSCManager(kA, kB, 1); }, {{0, kA}, {1, kB}}},
        {"OpenServiceW", [] { u8OpenService(nullptr, kA, 1); }, {{1, kA}}},
        {"RegisterServiceCtrlHandlerW",
         [] { u8RegisterServiceCtrlHandler(kA, nullptr); },
         {{0, kA}}},
        {"LogonUserW", [] { u8LogonUser(kA, kB, kC, 2, 0, nullptr); }, {{0, kA}, {1, kB}, {2, kC}}},
        {"OpenEventLogW", [] { u8OpenEventLog(kA, kB); }, {{0, kA}, {1, kB}}},
        {"OpenFileMappingW", [] { u8OpenFileMapping(1, 0, kA); }, {{2, kA}}},
        {"CreateFileMappingW",
         [] { u8CreateFileMapping(nullptr, nullptr, 1, 2, 3, kA); },
         {{5, kA}}},
        {"OutputDebugStringW", [] { u8OutputDebugString(kA); }, {{0, kA}}},
        {"GetModuleHandleW", [] { u8GetModuleHandle(kA); }, {{0, kA}}},
        {"CreateSemaphoreW", [] { u8CreateSemaphore(nullptr, 1, 2, kA); }, {{3, kA}}},
        {"WaitNamedPipeW", [] { u8WaitNamedPipe(kA, 5); }, {{0, kA}}},
        {"GetFileAttributesW", [] { u8GetFileAttributes(kA); }, {{0, kA}}},
        {"_wstat64i32", [] { u8_stat64i32(kA, nullptr); }, {{0, kA}}},
        {"_wchdir", [] { u8_chdir(kA); }, {{0, kA}}},
        {"ChangeServiceConfigW",
         [] { u8ChangeServiceConfig(nullptr, 1, 2, 3, kA, kB, nullptr, nullptr, kC, kD, ""); },
         {{4, kA}, {5, kB}, {8, kC}, {9, kD}, {10, ""}}},
        {"CreateServiceW",
         [] { u8CreateService(nullptr, kA, kB, 1, 2, 3, 4, kC, kD, nullptr, nullptr, kA, kB); },
         {{1, kA}, {2, kB}, {7, kC}, {8, kD}, {11, kA}, {12, kB}}},
        {"GetTempFileNameW",
         [] {
             // The wrapper writes its result here, so a buffer of the full 260 bytes has to stand
             // behind the pointer.
             char name[260];
             u8GetTempFileName(kA, kB, 1, name);
         },
         {{0, kA}, {1, kB}}},
        {"GetTimeFormatW", [] { u8GetTimeFormat(1, 2, nullptr, kA, nullptr, 0); }, {{3, kA}}},
        {"GetDateFormatW", [] { u8GetDateFormat(1, 2, nullptr, kA, nullptr, 0); }, {{3, kA}}},
        {"GetProfileStringW",
         [] { u8GetProfileString(kA, kB, kC, nullptr, 0); },
         {{0, kA}, {1, kB}, {2, kC}}},
        {"FindFirstFileW", [] { u8FindFirstFile(kA, nullptr); }, {{0, kA}}},
        {"RegQueryValueExW",
         [] { u8RegQueryValueEx(HKEY_LOCAL_MACHINE, kA, nullptr, nullptr, nullptr, nullptr); },
         {{1, kA}}},
        {"_wfopen", [] { u8fopen(kA, "rb"); }, {{0, kA}, {1, "rb"}}},
        {"_wfreopen", [] { u8freopen(kA, "w", nullptr); }, {{0, kA}, {1, "w"}}},
        {"_wremove", [] { u8remove(kA); }, {{0, kA}}},
        {"_wrename", [] { u8rename(kA, kB); }, {{0, kA}, {1, kB}}},
    };
}

TEST(TextArguments, ReachTheWideRoutineAsUtf16) {
    Utf8ModeGuard on(true);
    for (const Row &row : rows()) {
        // A new recorder for each row, so the calls of earlier rows cannot be mistaken for this
        // one.
        RecordingServices recorder;
        row.call();
        const auto call = recorder.only(row.routine);
        for (const auto &[index, text] : row.texts) {
            // Stops the test before an index past the recorded texts is used.
            ASSERT_LT(index, call.texts.size()) << row.routine;
            EXPECT_EQ(call.texts[index], text) << row.routine << " argument " << index;
        }
        // The other direction: an argument not in the map must have no text. In the CreateServiceW
        // row this covers argument 10, passed as null, which must not turn into an empty text.
        for (std::size_t i = 0; i < call.texts.size(); ++i)
            if (!row.texts.count(i) && call.texts[i]) ADD_FAILURE() << row.routine << " " << i;
    }
}

TEST(TextArguments, NullStaysNullAndOtherArgumentsPassUnchanged) {
    Utf8ModeGuard on(true);
    RecordingServices recorder;
    SECURITY_ATTRIBUTES sa{};
    HANDLE tmpl = reinterpret_cast<HANDLE>(0x1234);
    // The null path sits next to numbers and pointers that differ from one another, and the whole
    // list is compared at once, so a lost or shifted argument is seen too.
    u8CreateFile(nullptr, GENERIC_READ, FILE_SHARE_READ, &sa, OPEN_EXISTING, 0x80, tmpl);
    // An empty source and a null target in one call. Null means that no target is given, which is
    // not the same as an empty name, so the wrapper must keep the two apart.
    u8MoveFileEx("", nullptr, MOVEFILE_REPLACE_EXISTING);
    const auto create = recorder.only("CreateFileW");
    EXPECT_EQ(create.args, mbkit::test::words(static_cast<const WCHAR *>(nullptr), GENERIC_READ,
                                              FILE_SHARE_READ, &sa, OPEN_EXISTING, 0x80, tmpl));
    const auto move = recorder.only("MoveFileExW");
    EXPECT_EQ(move.texts[0], std::string());  // empty reaches the routine as empty
    EXPECT_EQ(move.args[1], 0u);              // null as null
    EXPECT_EQ(move.args[2], static_cast<std::uint64_t>(MOVEFILE_REPLACE_EXISTING));
}

TEST(TextArguments, ArgumentsOf127And128BytesArriveIntact) {
    Utf8ModeGuard on(true);
    // With the terminator these take 128, 129 and 1001 bytes, so they lie on both sides of a
    // 128-byte limit and far beyond it.
    for (std::size_t length : {127u, 128u, 1000u}) {
        RecordingServices recorder;
        std::string path(length, 'p');
        // Replaces three bytes with one three-byte character, so the length stays as given: 127 is
        // 124 letters and the character. Since it stands at the very end, a text that loses its
        // last byte or unit does not compare equal.
        path.replace(length - 3, 3, "\xE6\x97\xA5");
        u8CreateFile(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);  // converted text
        u8GetFileAttributes(path.c_str());                                     // writable copy
        EXPECT_EQ(recorder.only("CreateFileW").texts[0], path) << length;
        EXPECT_EQ(recorder.only("GetFileAttributesW").texts[0], path) << length;
    }
}

TEST(TextArguments, AnArgumentWhoseConversionGetsNoMemoryArrivesEmpty) {
    Utf8ModeGuard on(true);
    // Long enough that the conversion needs an allocated block.
    const std::string path(200, 'q');
    for (int nth : {1, 2}) {  // GetFileAttributes: the converted block, then the copy
        RecordingServices recorder;
        recorder.fail_allocation(nth);
        // The wide routine is still called and sees an empty name; the wrapper neither returns
        // early nor passes null.
        u8GetFileAttributes(path.c_str());
        EXPECT_EQ(recorder.only("GetFileAttributesW").texts[0], std::string()) << nth;
    }
    RecordingServices recorder;
    // CreateFile takes the converted text without a writable copy, so there is one allocation to
    // refuse.
    recorder.fail_allocation(1);
    u8CreateFile(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(recorder.only("CreateFileW").texts[0], std::string());
}

// Registry names are the exception: empty, a subkey names the key itself and
// a value name its default value, so a name whose conversion (allocation 1)
// or writable copy (allocation 2) gets no memory fails the call before the
// wide routine is reached.
TEST(TextArguments, ARegistryNameThatGetsNoMemoryFailsTheCall) {
    Utf8ModeGuard on(true);
    const std::string name(200, 'r');
    const char *n = name.c_str();
    char key_class[] = "k";
    // The rows return the wrapper's result, because these calls report an error as their return
    // value and not through the last error.
    const struct {
        const char *routine;
        std::function<LONG()> call;
    } rows[] = {
        {"RegCreateKeyExW",
         [&] {
             HKEY key = nullptr;
             return u8RegCreateKeyEx(HKEY_CURRENT_USER, n, 0, key_class, 0, 0, nullptr, &key,
                                     nullptr);
         }},
        {"RegOpenKeyExW",
         [&] {
             HKEY key = nullptr;
             return u8RegOpenKeyEx(HKEY_CURRENT_USER, n, 0, 0, &key);
         }},
        {"RegSetValueExW",
         [&] { return u8RegSetValueEx(HKEY_CURRENT_USER, n, 0, REG_SZ, nullptr, 0); }},
        {"RegQueryValueExW",
         [&] {
             DWORD size = 0;
             return u8RegQueryValueEx(HKEY_CURRENT_USER, n, nullptr, nullptr, nullptr, &size);
         }},
    };
    for (const auto &row : rows) {
        for (int nth : {1, 2}) {
            // New for each run, so the refusal is set afresh and a call seen here belongs to this
            // row.
            RecordingServices recorder;
            recorder.fail_allocation(nth);
            EXPECT_EQ(row.call(), LONG{ERROR_OUTOFMEMORY}) << row.routine << " " << nth;
            EXPECT_TRUE(recorder.calls_named(row.routine).empty()) << row.routine << " " << nth;
        }
    }
}

// The class is a writable text in the SDK's signature: it reaches the wide
// routine as a writable UTF-16 copy.
TEST(TextArguments, RegCreateKeyExConvertsSubkeyAndClass) {
    Utf8ModeGuard on(true);
    RecordingServices recorder;
    std::string subkey_seen, class_seen;
    MBKIT_SCRIPT(recorder, RegCreateKeyExW,
                 [&](HKEY, LPCWSTR subkey, DWORD, LPWSTR key_class, DWORD, REGSAM,
                     LPSECURITY_ATTRIBUTES, PHKEY, LPDWORD) -> LSTATUS {
                     // Copied inside the script, since the wrapper's UTF-16 copies need not
                     // outlive the call.
                     subkey_seen = mbkit::test::utf8_of(subkey);
                     class_seen = mbkit::test::utf8_of(key_class);
                     return ERROR_SUCCESS;
                 });
    char key_class[] = "k-\xC3\xA9";
    HKEY result = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(u8RegCreateKeyEx(HKEY_CURRENT_USER, kB, 0, key_class, 0, KEY_ALL_ACCESS, nullptr,
                               &result, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(subkey_seen, kB);
    EXPECT_EQ(class_seen, "k-\xC3\xA9");
    const auto call = recorder.only("RegCreateKeyExW");
    EXPECT_EQ(call.args[0], mbkit::test::word_of(HKEY_CURRENT_USER));
    EXPECT_EQ(call.args[5], std::uint64_t{KEY_ALL_ACCESS});
    // The caller's own addresses, so the routine writes the key and the disposition directly and
    // the wrapper has nothing to copy back.
    EXPECT_EQ(call.args[7], mbkit::test::word_of(&result));
    EXPECT_EQ(call.args[8], mbkit::test::word_of(&disposition));
}

TEST(TextArguments, CreateProcessGetsWritableCopiesAndTheMappedStartupRecord) {
    Utf8ModeGuard on(true);
    RecordingServices recorder;
    std::u16string command_seen, title_seen;
    STARTUPINFOW startup_seen{};
    MBKIT_SCRIPT(recorder, CreateProcessW,
                 [&](LPCWSTR, LPWSTR command, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                     DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION) {
                     command_seen = command;
                     command[0] = u'X';  // the wide routine may change the command line
                     startup_seen = *startup;
                     // startup_seen holds only the pointer to the title; the text is copied while
                     // the call is running, because the wrapper's buffer may be gone afterwards.
                     title_seen = startup->lpTitle;
                     return TRUE;
                 });
    char command[] = "prog \xC3\xA9";
    char title[] = "T\xC3\xAEtle";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Apart from the flags, the values run from 1 to 0x13 without a repeat, so two fields copied
    // crosswise are noticed.
    startup.dwX = 1;
    startup.dwY = 2;
    startup.dwXSize = 3;
    startup.dwYSize = 4;
    startup.dwXCountChars = 5;
    startup.dwYCountChars = 6;
    startup.dwFillAttribute = 7;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.wShowWindow = 8;
    startup.cbReserved2 = 9;
    startup.lpReserved2 = reinterpret_cast<LPBYTE>(0x10);
    startup.hStdInput = reinterpret_cast<HANDLE>(0x11);
    startup.hStdOutput = reinterpret_cast<HANDLE>(0x12);
    startup.hStdError = reinterpret_cast<HANDLE>(0x13);
    startup.lpTitle = title;
    // Only its address is compared: it takes the place of an environment block, which the wrapper
    // hands on as a pointer.
    int environment = 0;
    PROCESS_INFORMATION info{};
    EXPECT_TRUE(u8CreateProcess(nullptr, command, nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                                &environment, nullptr, &startup, &info));
    EXPECT_EQ(command_seen, u"prog \u00E9");
    EXPECT_STREQ(command, "prog \xC3\xA9");  // the caller's command line is untouched
    EXPECT_EQ(title_seen, u"T\u00EEtle");
    // cb has to state the wide record; the caller's value describes the narrow one.
    EXPECT_EQ(startup_seen.cb, sizeof(STARTUPINFOW));
    EXPECT_EQ(startup_seen.dwX, 1u);
    EXPECT_EQ(startup_seen.dwY, 2u);
    EXPECT_EQ(startup_seen.dwXSize, 3u);
    EXPECT_EQ(startup_seen.dwYSize, 4u);
    EXPECT_EQ(startup_seen.dwXCountChars, 5u);
    EXPECT_EQ(startup_seen.dwYCountChars, 6u);
    EXPECT_EQ(startup_seen.dwFillAttribute, 7u);
    EXPECT_EQ(startup_seen.dwFlags, static_cast<DWORD>(STARTF_USESTDHANDLES));
    EXPECT_EQ(startup_seen.wShowWindow, 8);
    EXPECT_EQ(startup_seen.cbReserved2, 9);
    EXPECT_EQ(startup_seen.lpReserved2, startup.lpReserved2);
    EXPECT_EQ(startup_seen.hStdInput, startup.hStdInput);
    EXPECT_EQ(startup_seen.hStdOutput, startup.hStdOutput);
    EXPECT_EQ(startup_seen.hStdError, startup.hStdError);
    // Not set by the caller, so they must stay null and not become empty texts.
    EXPECT_EQ(startup_seen.lpReserved, nullptr);
    EXPECT_EQ(startup_seen.lpDesktop, nullptr);
    const auto call = recorder.only("CreateProcessW");
    EXPECT_EQ(call.args[4], 1u);
    // CREATE_UNICODE_ENVIRONMENT is not added: the environment block goes through unconverted, and
    // with that flag the routine would read its bytes as UTF-16.
    EXPECT_EQ(call.args[5], static_cast<std::uint64_t>(CREATE_SUSPENDED));  // flags unchanged
    EXPECT_EQ(call.args[6], mbkit::test::word_of(&environment));
    EXPECT_EQ(call.args[9], mbkit::test::word_of(&info));
}

TEST(TextArguments, ReportEventConvertsEveryInsertionString) {
    Utf8ModeGuard on(true);
    RecordingServices recorder;
    // The optional keeps a null string apart from an empty one.
    std::vector<std::optional<std::u16string>> seen;
    MBKIT_SCRIPT(recorder, ReportEventW,
                 [&](HANDLE, WORD, WORD, DWORD, PSID, WORD count, DWORD, LPCWSTR *strings, LPVOID) {
                     // The array has no end mark, so count alone says how far it may be read.
                     for (WORD i = 0; i < count; ++i)
                         seen.push_back(strings[i] ? std::optional<std::u16string>(strings[i])
                                                   : std::nullopt);
                     return TRUE;
                 });
    LPCSTR strings[] = {kA, nullptr, ""};
    EXPECT_TRUE(u8ReportEvent(nullptr, EVENTLOG_ERROR_TYPE, 1, 2, nullptr, 3, 0, strings, nullptr));
    // Required before the indexing below: with fewer entries seen[2] would be out of range.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::u16string(u"a-\u00E9"));
    EXPECT_EQ(seen[1], std::nullopt);
    EXPECT_EQ(seen[2], std::u16string());
    // Forgets the first call, so the lookup below finds the second. That one has count 0 and a
    // real array, and the routine must get a null array.
    recorder.clear();
    u8ReportEvent(nullptr, EVENTLOG_ERROR_TYPE, 1, 2, nullptr, 0, 0, strings, nullptr);
    EXPECT_EQ(recorder.only("ReportEventW").args[7], 0u);  // no strings: no array
}

TEST(TextArguments, CreateDcPassesNoDeviceModeInUtf8Mode) {
    Utf8ModeGuard on(true);
    RecordingServices recorder;
    // The address is not one that can be read, so the wrapper must leave the record alone.
    // DEVMODEA holds narrow names, which CreateDCW would misread; it gets null instead.
    u8CreateDC("DISPLAY", nullptr, nullptr, reinterpret_cast<const DEVMODEA *>(0x40));
    EXPECT_EQ(recorder.only("CreateDCW").args[3], 0u);
}

}  // namespace
