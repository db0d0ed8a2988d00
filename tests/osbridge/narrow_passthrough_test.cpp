// utf8 mode off: every wrapper makes exactly one call, to the narrow
// routine, with the caller's arguments, and returns its result unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mbkit/mbkit.h"
#include "support/guards.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::word_of;
using mbkit::test::words;

// Checks the wrappers from a table in which each row holds a narrow routine's name, a call of its
// wrapper and the argument words that routine should receive. The test runs the rows one by one,
// each against a fresh recorder that answers kResult, and compares the recorded call and the
// returned word with the row. kResult is neither 0 nor 1, so a wrapper that reduced a result to
// TRUE or FALSE would be noticed. Because the pointers are invented, the rows can be run only
// while neither wrapper nor recorder reads through them.
constexpr std::uint64_t kResult = 0x51;

// Distinct made-up pointers: with utf8 mode off nothing may look behind them.
template <typename T>
T p(std::uintptr_t n) {
    // The base keeps pointers apart from the small integers in the table, and the step of 16 keeps
    // them apart from each other: 1 gives 0x10010 and 44 gives 0x102C0.
    return reinterpret_cast<T>(0x10000 + n * 0x10);
}

// One wrapper under test. The values in call and args are written out twice and have to agree in
// value and order; a change to one needs the same change in the other.
struct Row {
    const char *routine;
    // The std::function hides the differing signatures, so that one loop can run all the rows.
    std::function<std::uint64_t()> call;  // the wrapper's result as a word (kResult when void)
    std::vector<std::uint64_t> args;
};

template <typename R>
std::uint64_t result_word(R r) {
    // Pointers, handles and integers all become one 64-bit word here, which lets a single
    // comparison with kResult serve every return type.
    return word_of(r);
}

// Builds the table. The lambdas capture by value because they run after this function has returned
// and its locals are gone.
std::vector<Row> rows() {
    // s and cs differ only in type: the same number gives the same address. No row repeats a
    // pointer number, so two exchanged pointers show up as a difference.
    auto s = [](int n) { return p<LPSTR>(n); };
    auto cs = [](int n) { return p<LPCSTR>(n); };
    // The shared pointers use 40 to 44, clear of the numbers written in the rows, which reach 12
    // for pointers.
    auto sa = p<LPSECURITY_ATTRIBUTES>(40);
    auto h = p<HANDLE>(41);
    auto dw = p<LPDWORD>(42);
    auto key = p<HKEY>(43);
    auto va = p<va_list *>(44);
    return {
        {"FormatMessageA",
         [=] { return result_word(u8FormatMessage(0x100, h, 7, 9, s(1), 5, va)); },
         words(0x100, h, 7, 9, s(1), 5, va)},
        {"OpenEventA", [=] { return result_word(u8OpenEvent(3, 1, cs(1))); }, words(3, 1, cs(1))},
        {"CreateEventA", [=] { return result_word(u8CreateEvent(sa, 1, 0, cs(1))); },
         words(sa, 1, 0, cs(1))},
        {"CreateFileA", [=] { return result_word(u8CreateFile(cs(1), 2, 3, sa, 4, 5, h)); },
         words(cs(1), 2, 3, sa, 4, 5, h)},
        {"CreateProcessA",
         [=] {
             // The two security attribute pointers differ on purpose; with sa in both places an
             // exchange of process and thread attributes would go unnoticed.
             return result_word(u8CreateProcess(cs(1), s(2), sa, p<LPSECURITY_ATTRIBUTES>(3), 1, 4,
                                                p<LPVOID>(5), cs(6), p<LPSTARTUPINFOA>(7),
                                                p<LPPROCESS_INFORMATION>(8)));
         },
         words(cs(1), s(2), sa, p<LPSECURITY_ATTRIBUTES>(3), 1, 4, p<LPVOID>(5), cs(6),
               p<LPSTARTUPINFOA>(7), p<LPPROCESS_INFORMATION>(8))},
        {"LoadLibraryA", [=] { return result_word(u8LoadLibrary(cs(1))); }, words(cs(1))},
        {"CreateNamedPipeA",
         [=] { return result_word(u8CreateNamedPipe(cs(1), 2, 3, 4, 5, 6, 7, sa)); },
         words(cs(1), 2, 3, 4, 5, 6, 7, sa)},
        {"GetTempFileNameA", [=] { return result_word(u8GetTempFileName(cs(1), cs(2), 3, s(4))); },
         words(cs(1), cs(2), 3, s(4))},
        {"GetLocaleInfoA", [=] { return result_word(u8GetLocaleInfo(0x409, 2, s(1), 3)); },
         words(0x409, 2, s(1), 3)},
        {"MessageBoxA", [=] { return result_word(u8MessageBox(p<HWND>(1), cs(2), cs(3), 4)); },
         words(p<HWND>(1), cs(2), cs(3), 4)},
        {"RegCreateKeyExA",
         [=] {
             // Output pointers such as the new key's and dw must arrive as they are, not replaced
             // by the address of a local in the wrapper.
             return result_word(u8RegCreateKeyEx(key, cs(1), 2, s(3), 4, 5, sa, p<PHKEY>(6), dw));
         },
         words(key, cs(1), 2, s(3), 4, 5, sa, p<PHKEY>(6), dw)},
        {"RegSetValueExA",
         [=] { return result_word(u8RegSetValueEx(key, cs(1), 2, 3, p<const BYTE *>(4), 5)); },
         words(key, cs(1), 2, 3, p<const BYTE *>(4), 5)},
        {"RegOpenKeyExA",
         [=] { return result_word(u8RegOpenKeyEx(key, cs(1), 2, 3, p<PHKEY>(4))); },
         words(key, cs(1), 2, 3, p<PHKEY>(4))},
        {"RegQueryValueExA",
         [=] {
             // Three parameters here are LPDWORD, so the compiler would accept them in any order.
             // Only their distinct addresses reveal a mix-up.
             return result_word(
                 u8RegQueryValueEx(key, cs(1), dw, p<LPDWORD>(2), p<LPBYTE>(3), p<LPDWORD>(4)));
         },
         words(key, cs(1), dw, p<LPDWORD>(2), p<LPBYTE>(3), p<LPDWORD>(4))},
        {"GetModuleFileNameA",
         [=] { return result_word(u8GetModuleFileName(p<HMODULE>(1), s(2), 3)); },
         words(p<HMODULE>(1), s(2), 3)},
        {"GetVersionExA", [=] { return result_word(u8GetVersionEx(p<LPOSVERSIONINFOA>(1))); },
         words(p<LPOSVERSIONINFOA>(1))},
        {"GetTimeFormatA",
         [=] {
             // The time and date routines take the same parameter types, so the routine's name is
             // what tells this row from the next.
             return result_word(u8GetTimeFormat(1, 2, p<const SYSTEMTIME *>(3), cs(4), s(5), 6));
         },
         words(1, 2, p<const SYSTEMTIME *>(3), cs(4), s(5), 6)},
        {"GetDateFormatA",
         [=] {
             return result_word(u8GetDateFormat(1, 2, p<const SYSTEMTIME *>(3), cs(4), s(5), 6));
         },
         words(1, 2, p<const SYSTEMTIME *>(3), cs(4), s(5), 6)},
        {"LoadLibraryExA", [=] { return result_word(u8LoadLibraryEx(cs(1), h, 2)); },
         words(cs(1), h, 2)},
        {"GetProfileStringA",
         [=] { return result_word(u8GetProfileString(cs(1), cs(2), cs(3), s(4), 5)); },
         words(cs(1), cs(2), cs(3), s(4), 5)},
        {"CreateDCA",
         [=] { return result_word(u8CreateDC(cs(1), cs(2), cs(3), p<const DEVMODEA *>(4))); },
         words(cs(1), cs(2), cs(3), p<const DEVMODEA *>(4))},
        {"GetTempPathA", [=] { return result_word(u8GetTempPath(5, s(1))); }, words(5, s(1))},
        {"GetComputerNameA", [=] { return result_word(u8GetComputerName(s(1), dw)); },
         words(s(1), dw)},
        {"MoveFileExA", [=] { return result_word(u8MoveFileEx(cs(1), cs(2), 3)); },
         words(cs(1), cs(2), 3)},
        {"ReportEventA",
         [=] {
             // The strings arrive as an array of pointers. Only the array's own address may be
             // passed on, since walking its claimed entries would read invented memory.
             return result_word(
                 u8ReportEvent(h, 1, 2, 3, p<PSID>(4), 5, 6, p<LPCSTR *>(7), p<LPVOID>(8)));
         },
         words(h, 1, 2, 3, p<PSID>(4), 5, 6, p<LPCSTR *>(7), p<LPVOID>(8))},
        {"RegisterEventSourceA", [=] { return result_word(u8RegisterEventSource(cs(1), cs(2))); },
         words(cs(1), cs(2))},
        {"OpenSCManagerA", [=] { return result_word(u8OpenSCManager(cs(1), cs(2), 3)); },
         words(cs(1), cs(2), 3)},
        {"OpenServiceA", [=] { return result_word(u8OpenService(p<SC_HANDLE>(1), cs(2), 3)); },
         words(p<SC_HANDLE>(1), cs(2), 3)},
        {"ChangeServiceConfigA",
         [=] {
             // cs(7) stands in the place of the dependencies, which are a list in utf8 mode but
             // just an address to hand on here.
             return result_word(u8ChangeServiceConfig(p<SC_HANDLE>(1), 2, 3, 4, cs(5), cs(6), dw,
                                                      cs(7), cs(8), cs(9), cs(10)));
         },
         words(p<SC_HANDLE>(1), 2, 3, 4, cs(5), cs(6), dw, cs(7), cs(8), cs(9), cs(10))},
        {"CreateServiceA",
         [=] {
             // The four numbers in a row are all DWORD, so they are given different values to make
             // their order visible.
             return result_word(u8CreateService(p<SC_HANDLE>(1), cs(2), cs(3), 4, 5, 6, 7, cs(8),
                                                cs(9), dw, cs(10), cs(11), cs(12)));
         },
         words(p<SC_HANDLE>(1), cs(2), cs(3), 4, 5, 6, 7, cs(8), cs(9), dw, cs(10), cs(11),
               cs(12))},
        {"RegisterServiceCtrlHandlerA",
         [=] { return result_word(u8RegisterServiceCtrlHandler(cs(1), p<LPHANDLER_FUNCTION>(2))); },
         words(cs(1), p<LPHANDLER_FUNCTION>(2))},
        {"GetUserNameA", [=] { return result_word(u8GetUserName(s(1), dw)); }, words(s(1), dw)},
        {"QueryServiceConfigA",
         [=] {
             // The narrow routine fills the caller's record itself, so the record's address goes
             // through with no block in between.
             return result_word(
                 u8QueryServiceConfig(p<SC_HANDLE>(1), p<LPQUERY_SERVICE_CONFIGA>(2), 3, dw));
         },
         words(p<SC_HANDLE>(1), p<LPQUERY_SERVICE_CONFIGA>(2), 3, dw)},
        {"GetObjectA", [=] { return result_word(u8GetObject(h, 60, p<LPVOID>(1))); },
         words(h, 60, p<LPVOID>(1))},
        {"LoadStringA", [=] { return result_word(u8LoadString(p<HINSTANCE>(1), 2, s(3), 4)); },
         words(p<HINSTANCE>(1), 2, s(3), 4)},
        {"LogonUserA",
         [=] { return result_word(u8LogonUser(cs(1), cs(2), cs(3), 4, 5, p<PHANDLE>(6))); },
         words(cs(1), cs(2), cs(3), 4, 5, p<PHANDLE>(6))},
        {"OpenEventLogA", [=] { return result_word(u8OpenEventLog(cs(1), cs(2))); },
         words(cs(1), cs(2))},
        {"RegQueryInfoKeyA",
         [=] {
             // Nine of the parameters are LPDWORD: dw and the pointers 2 to 9. Each has its own
             // address, so a shift by one place fails the comparison.
             return result_word(u8RegQueryInfoKey(
                 key, s(1), dw, p<LPDWORD>(2), p<LPDWORD>(3), p<LPDWORD>(4), p<LPDWORD>(5),
                 p<LPDWORD>(6), p<LPDWORD>(7), p<LPDWORD>(8), p<LPDWORD>(9), p<PFILETIME>(10)));
         },
         words(key, s(1), dw, p<LPDWORD>(2), p<LPDWORD>(3), p<LPDWORD>(4), p<LPDWORD>(5),
               p<LPDWORD>(6), p<LPDWORD>(7), p<LPDWORD>(8), p<LPDWORD>(9), p<PFILETIME>(10))},
        {"OpenFileMappingA", [=] { return result_word(u8OpenFileMapping(1, 0, cs(2))); },
         words(1, 0, cs(2))},
        {"CreateFileMappingA",
         [=] { return result_word(u8CreateFileMapping(h, sa, 1, 2, 3, cs(4))); },
         words(h, sa, 1, 2, 3, cs(4))},
        {"OutputDebugStringA",
         [=] {
             // This routine returns nothing, so the row supplies kResult itself. Its result check
             // cannot fail; the recorded name and argument carry the test.
             u8OutputDebugString(cs(1));
             return kResult;
         },
         words(cs(1))},
        {"GetModuleHandleA", [=] { return result_word(u8GetModuleHandle(cs(1))); }, words(cs(1))},
        {"CreateSemaphoreA", [=] { return result_word(u8CreateSemaphore(sa, 1, 2, cs(3))); },
         words(sa, 1, 2, cs(3))},
        {"FindFirstFileA",
         [=] { return result_word(u8FindFirstFile(cs(1), p<LPWIN32_FIND_DATAA>(2))); },
         words(cs(1), p<LPWIN32_FIND_DATAA>(2))},
        {"FindNextFileA", [=] { return result_word(u8FindNextFile(h, p<LPWIN32_FIND_DATAA>(2))); },
         words(h, p<LPWIN32_FIND_DATAA>(2))},
        {"WaitNamedPipeA", [=] { return result_word(u8WaitNamedPipe(cs(1), 2)); }, words(cs(1), 2)},
        {"GetFileAttributesA", [=] { return result_word(u8GetFileAttributes(cs(1))); },
         words(cs(1))},
        {"_stat64i32", [=] { return result_word(u8_stat64i32(cs(1), p<struct _stat64i32 *>(2))); },
         words(cs(1), p<struct _stat64i32 *>(2))},
        {"_chdir", [=] { return result_word(u8_chdir(cs(1))); }, words(cs(1))},
        {"fopen", [=] { return result_word(u8fopen(cs(1), cs(2))); }, words(cs(1), cs(2))},
        {"freopen", [=] { return result_word(u8freopen(cs(1), cs(2), p<FILE *>(3))); },
         words(cs(1), cs(2), p<FILE *>(3))},
        {"remove", [=] { return result_word(u8remove(cs(1))); }, words(cs(1))},
        {"strftime",
         [=] { return result_word(u8strftime(s(1), 2, cs(3), p<const struct tm *>(4))); },
         words(s(1), 2, cs(3), p<const struct tm *>(4))},
        {"rename", [=] { return result_word(u8rename(cs(1), cs(2))); }, words(cs(1), cs(2))},
    };
}

TEST(NarrowPassThrough, EveryWrapperCallsItsNarrowRoutineOnceWithTheCallersArguments) {
    mbkit::test::Utf8ModeGuard off(false);
    const std::vector<Row> table = rows();
    // Ties the table to the number of wrappers: a new wrapper needs its row and a higher count
    // here. A mismatch is reported but the rows still run.
    EXPECT_EQ(table.size(), 49u + 5u);  // 651-700 without 685, and the five runtime wrappers
    for (const Row &row : table) {
        // A new recorder for each row, so that the count of calls starts from zero.
        RecordingServices recorder;
        recorder.set_default_result(kResult);
        // Texts are not to be copied, as the text arguments are invented addresses with nothing
        // readable behind them.
        recorder.copy_texts(false);
        const std::uint64_t result = row.call();
        // Fatal, unlike the checks after it, because they index the first call. A failure here
        // ends the whole test, so later rows are not run.
        ASSERT_EQ(recorder.calls().size(), 1u) << row.routine;
        EXPECT_EQ(recorder.calls()[0].name, row.routine);
        // Comparing whole vectors covers the number of arguments as well as their values and
        // order.
        EXPECT_EQ(recorder.calls()[0].args, row.args) << row.routine;
        EXPECT_EQ(result, kResult) << row.routine;
        // With nothing to convert, a wrapper has no need of a temporary buffer.
        EXPECT_EQ(recorder.allocations(), 0) << row.routine;
    }
}

}  // namespace
