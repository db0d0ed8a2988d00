// FormatMessage on POSIX: inserts and their formats from a va_list or an
// argument array, the escapes, the width rules, message tables of data-file
// modules with the language fallback, ANSI entries decoded in their
// language's code page, the system texts and the buffer rules.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <string>

#include "frame/winsvc.h"
#include "support/scoped_env.h"
#include "support/test_modules.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::ScopedEnv;
using mbkit::test::test_module;

// Formats messages from strings, module message tables and the system texts, and compares the
// results as UTF-8. The helpers format_w, format_a and ModuleMessages::message collect the
// arguments, call FormatMessage and turn a zero result into "<error N>", so that one string
// comparison covers success and failure. Tests of buffers, argument arrays and missing argument
// lists call the functions directly. Where a result depends on the code page or user language, a
// ScopedEnv sets it first and must outlive the call.
std::string utf8(const std::u16string &s) {
    // A UTF-16 unit needs at most three bytes in UTF-8 (a surrogate pair takes four for two
    // units), and one more holds the NUL.
    std::string out(s.size() * 3 + 1, '\0');
    int n = win::WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, out.data(),
                                     static_cast<int>(out.size()), nullptr, nullptr);
    // With a length of -1 the returned count includes the NUL, which is dropped here; 0 means
    // failure and gives an empty string.
    out.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
    return out;
}

// FormatMessageW with a va_list of the arguments after text; the text or
// "<error N>".
std::string format_w(DWORD flags, const char16_t *text, ...) {
    va_list ap;
    va_start(ap, text);
    char16_t out[512];
    // Without FORMAT_MESSAGE_ARGUMENT_ARRAY the last parameter is a pointer to a va_list, hence
    // &ap. The output has room for 511 characters and the NUL.
    DWORD n = win::FormatMessageW(flags | FORMAT_MESSAGE_FROM_STRING, text, 0, 0, out, 512, &ap);
    va_end(ap);
    if (n == 0) return "<error " + std::to_string(win::GetLastError()) + ">";
    return utf8(std::u16string(out, n));
}

// Works like format_w, but returns the bytes as they come, in the process ANSI code page, so tests
// with non-ASCII text have to set MBKIT_ACP.
std::string format_a(DWORD flags, const char *text, ...) {
    va_list ap;
    va_start(ap, text);
    char out[512];
    DWORD n = win::FormatMessageA(flags | FORMAT_MESSAGE_FROM_STRING, text, 0, 0, out, 512, &ap);
    va_end(ap);
    if (n == 0) return "<error " + std::to_string(win::GetLastError()) + ">";
    return std::string(out, n);
}

TEST(FormatMessageText, InsertsWithFormatsFromAVaList) {
    EXPECT_EQ(format_w(0, u"%1 and %2", u"one", u"two"), "one and two");
    EXPECT_EQ(format_w(0, u"%2 before %1", u"one", u"two"), "two before one");
    // The text between the exclamation marks is a printf format: 255 as 04x gives "00ff", -5s pads
    // "ab" on the right and 5s pads "cd" on the left.
    EXPECT_EQ(format_w(0, u"[%1!d!|%2!04x!|%3!-5s!|%4!5s!]", 42, 255, u"ab", u"cd"),
              "[42|00ff|ab   |   cd]");
    // -1 read as unsigned 32 bits is 4294967295. I64d takes a 64-bit argument, which is why -5 is
    // passed as a long long; a narrower read would also misplace the arguments after it.
    EXPECT_EQ(format_w(0, u"%1!u! %2!I64d! %3!c!", -1, -5LL, int{u'Z'}), "4294967295 -5 Z");
    // In the wide form a capital S means a narrow string, so the second argument is a char
    // pointer.
    EXPECT_EQ(format_w(0, u"%1!.2s!%2!S!", u"abcdef", "narrow"), "abnarrow");
    EXPECT_EQ(format_w(0, u"%1!s!", static_cast<const char16_t *>(nullptr)), "(null)");
    // Two-digit insert numbers; a third digit is text.
    EXPECT_EQ(format_w(0, u"%10|%100", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, u"ten"),
              "ten|ten0");
}

TEST(FormatMessageText, StarWidthsTakeTheFollowingArguments) {
    // Width and precision from inserts 1 and 2, the text from 3; then 4; then
    // a width from 5 and the text from 6.
    const uintptr_t args[] = {4,
                              2,
                              reinterpret_cast<uintptr_t>(u"Bill"),
                              reinterpret_cast<uintptr_t>(u"Bob"),
                              6,
                              reinterpret_cast<uintptr_t>(u"Bill")};
    // The first insert has width 4 and precision 2, so "Bill" is cut to "Bi" and padded to "  Bi";
    // the last has width 6 and pads the whole name to "  Bill".
    char16_t out[64];
    // With the array flag the same parameter points to pointer-sized values instead of a va_list,
    // so the array has to be cast to the declared type.
    DWORD n = win::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                  u"%1!*.*s! %4 %5!*s!", 0, 0, out, 64,
                                  reinterpret_cast<va_list *>(const_cast<uintptr_t *>(args)));
    EXPECT_EQ(utf8(std::u16string(out, n)), "  Bi Bob   Bill");
    EXPECT_EQ(format_w(0, u"<%1!*d!>", -4, 7), "<7   >") << "a negative width left-justifies";
}

TEST(FormatMessageText, EscapesWorkWithAndWithoutArguments) {
    struct Row {
        const char16_t *text;
        const char *want;
    } rows[] = {
        {u"a%%b%.c%!d", "a%b.c!d"},
        {u"t%tb%bs% e", "t\tb s e"},
        {u"cr%rlf%nend", "cr\rlf\r\nend"},
        {u"stop%0here", "stop"},
        {u"lines\r\nas\nwritten", "lines\r\nas\nwritten"},
        {u"trailing%", "trailing"},
    };
    // Each text goes through three times: with an argument list, with inserts ignored, and with no
    // list at all. The escapes must give the same result each time, as they use no arguments.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.want);
        EXPECT_EQ(format_w(0, r.text), r.want);
        EXPECT_EQ(format_w(FORMAT_MESSAGE_IGNORE_INSERTS, r.text), r.want);
        // Called directly because format_w always passes a va_list.
        char16_t out[64];
        DWORD n = win::FormatMessageW(FORMAT_MESSAGE_FROM_STRING, r.text, 0, 0, out, 64, nullptr);
        EXPECT_EQ(utf8(std::u16string(out, n)), r.want) << "no argument list";
    }
}

TEST(FormatMessageText, InsertsWithoutArgumentsFailUnlessIgnored) {
    char16_t out[64];
    // Cleared first, so that the code checked below comes from this call.
    win::SetLastError(0);
    EXPECT_EQ(win::FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"value %1", 0, 0, out, 64, nullptr),
              DWORD{0});
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    // When inserts are ignored, they stay in the text together with their format, ready for a
    // later pass.
    EXPECT_EQ(format_w(FORMAT_MESSAGE_IGNORE_INSERTS, u"x %1 y %2!d! z"), "x %1 y %2!d! z");
}

// The low byte of the flags carries the maximum width, so a plain 9 sets a width of nine
// characters. "one two" takes 7 and " three" would make it 13, so the line breaks there, while
// "four five" is exactly 9 and still fits.
TEST(FormatMessageText, WidthRules) {
    // A maximum width breaks lines at spaces and keeps %n; regular line
    // breaks of the text become spaces; a word longer than the width stays whole.
    EXPECT_EQ(format_w(9, u"one two three four five"), "one two\r\nthree\r\nfour five");
    EXPECT_EQ(format_w(9, u"one\r\ntwo%nthree"), "one two\r\nthree");
    EXPECT_EQ(format_w(4, u"abcdefgh ij"), "abcdefgh\r\nij");
    // FORMAT_MESSAGE_MAX_WIDTH_MASK: no breaks added, regular ones dropped.
    EXPECT_EQ(format_w(FORMAT_MESSAGE_MAX_WIDTH_MASK, u"line one\r\nline two%n"),
              "line one line two\r\n");
}

TEST(FormatMessageText, NarrowFormReadsNarrowStrings) {
    ScopedEnv acp("MBKIT_ACP", "65001");
    // In the narrow form the meanings turn round: a bare %1 reads a char string and !S! a wide
    // one. hs and ls state the width themselves.
    EXPECT_EQ(format_a(0, "%1 / %2!S! / %3!hs! / %4!ls!", "Grüße", u"wide", "h", u"l"),
              "Grüße / wide / h / l");
}

TEST(FormatMessageBuffers, AllocatedAndCallerBuffers) {
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a new block's address here, so the
    // address of the pointer is passed in place of a buffer. The caller owns the block and
    // releases it with LocalFree.
    char16_t *block = nullptr;
    DWORD n = win::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                  u"allocated", 0, 0, reinterpret_cast<LPWSTR>(&block), 0, nullptr);
    // The count leaves out the NUL: "allocated" has nine characters.
    ASSERT_EQ(n, DWORD{9});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::u16string(block), u"allocated");
    win::LocalFree(block);

    // Nine elements hold the text but not its terminator; ten would be enough.
    char16_t small[9];
    win::SetLastError(0);
    EXPECT_EQ(
        win::FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"allocated", 0, 0, small, 9, nullptr),
        DWORD{0})
        << "no room for the NUL";
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    // A null buffer is an error unless the allocate flag is set.
    EXPECT_EQ(win::FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"x", 0, 0, nullptr, 9, nullptr),
              DWORD{0});
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    EXPECT_EQ(win::FormatMessageW(0, u"x", 0, 0, small, 9, nullptr), DWORD{0}) << "no source";
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(FormatMessageSystem, ShortTextsOfTheLibrarysCodes) {
    char out[256];
    // A fatal check, because out holds no text to compare if the call fails.
    ASSERT_GT(win::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, out,
                                  256, nullptr),
              DWORD{0});
    EXPECT_STREQ(out, "The system cannot find the file specified.\r\n");
    // The mask turns the line break at the end of the text into a space, as the expected string
    // shows.
    ASSERT_GT(
        win::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                            ERROR_CALL_NOT_IMPLEMENTED, LANG_USER_DEFAULT, out, 256, nullptr),
        DWORD{0});
    EXPECT_STREQ(out, "This function is not supported on this system. ");
    // Codes of the file, registry, process and temporary-name layers.
    for (DWORD code : {ERROR_LOCK_VIOLATION, ERROR_BUFFER_OVERFLOW, ERROR_DISK_FULL,
                       ERROR_DIR_NOT_EMPTY, ERROR_BUSY, ERROR_FILENAME_EXCED_RANGE, ERROR_CANTWRITE,
                       ERROR_KEY_DELETED, ERROR_SHARING_VIOLATION}) {
        // More than 2 characters means that there is some text besides a closing CR LF.
        EXPECT_GT(
            win::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, out, 256, nullptr),
            DWORD{2})
            << code;
    }
    EXPECT_EQ(win::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 99999, 0, out, 256, nullptr),
              DWORD{0});
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_MR_MID_NOT_FOUND});
    // The insert of ERROR_MR_MID_NOT_FOUND's own text is left alone when ignored.
    ASSERT_GT(win::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, ERROR_MR_MID_NOT_FOUND, 0, out, 256, nullptr),
              DWORD{0});
    // The raw "%1" must still be in the text, since no arguments were given to fill it.
    EXPECT_NE(std::string(out).find("0x%1"), std::string::npos);
}

class ModuleMessages : public mbkit::test::MessageModulesTest {
  protected:
    // Message id of module in language, with an argument array; "<error N>".
    static std::string message(HMODULE module, DWORD id, DWORD language,
                               const uintptr_t *args = nullptr, DWORD extra = 0) {
        char16_t out[512];
        // Without arguments the inserts are ignored, so that a message holding one comes back as
        // stored instead of failing. extra adds further flags, such as a second source or the
        // width mask.
        DWORD flags = FORMAT_MESSAGE_FROM_HMODULE | extra |
                      (args ? FORMAT_MESSAGE_ARGUMENT_ARRAY : FORMAT_MESSAGE_IGNORE_INSERTS);
        DWORD n = win::FormatMessageW(flags, module, id, language, out, 512,
                                      reinterpret_cast<va_list *>(const_cast<uintptr_t *>(args)));
        if (n == 0) return "<error " + std::to_string(win::GetLastError()) + ">";
        return utf8(std::u16string(out, n));
    }
};

// A specific language is looked up exactly as given. With 0 or LANG_USER_DEFAULT the search starts
// at the user's language, then tries its primary language and at last takes what the module has.
// The primary language is the low ten bits: 0x807 and 0x407 both give 7, so a Swiss German user
// gets the German text.
TEST_F(ModuleMessages, LanguagesAndTheirFallback) {
    struct Row {
        const char *user;  // MBKIT_LANGID
        DWORD language;
        const char *want;
    } rows[] = {
        {"0x409", 0x409, "English only\r\n"},
        {"0x409", 0x407, "Nur Deutsch\r\n"},
        {"0x409", 0x411, "日本語だけ\r\n"},
        {"0x409", 0x40c, "<error 1815>"},  // a given language must exist
        {"0x407", 0, "Nur Deutsch\r\n"},
        {"0x411", LANG_USER_DEFAULT, "日本語だけ\r\n"},
        {"0x807", LANG_USER_DEFAULT, "Nur Deutsch\r\n"},  // Swiss German: its primary language
        {"0x809", 0, "English only\r\n"},                 // British English
        {"0x40c", 0, "Nur Deutsch\r\n"},                  // French: any language (the first, 0x407)
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.user) + " " + std::to_string(r.language));
        // Lives for one row, so that the next row starts from the original environment.
        ScopedEnv user("MBKIT_LANGID", r.user);
        EXPECT_EQ(message(unicode_, 2, r.language), r.want);
    }
}

TEST_F(ModuleMessages, InsertsLineBreaksAndMissingMessages) {
    // An array element holds either a pointer or a number, and the message's own format decides
    // how it is read.
    const uintptr_t args[] = {reinterpret_cast<uintptr_t>(u"Ann"), 3};
    EXPECT_EQ(message(unicode_, 1, 0x409, args), "Hello Ann, you have 3 messages.\r\n");
    EXPECT_EQ(message(unicode_, 1, 0x411, args),
              "こんにちは Ann さん、メッセージは 3 件です。\r\n");
    EXPECT_EQ(message(unicode_, 3, 0x409), "First line\r\nsecond line\r\n");
    // The mask turns both the inner and the final line break into a space.
    EXPECT_EQ(message(unicode_, 3, 0x409, nullptr, FORMAT_MESSAGE_MAX_WIDTH_MASK),
              "First line second line ");
    // 317 is ERROR_MR_MID_NOT_FOUND: the module has a message table, but no entry 99. Adding the
    // system texts as a second source leaves the result alone, since they lack that id too.
    EXPECT_EQ(message(unicode_, 99, 0x409), "<error 317>");
    EXPECT_EQ(message(unicode_, 99, 0x409, nullptr, FORMAT_MESSAGE_FROM_SYSTEM), "<error 317>");
    EXPECT_EQ(message(unicode_, ERROR_ACCESS_DENIED, 0x409, nullptr, FORMAT_MESSAGE_FROM_SYSTEM),
              "Access is denied.\r\n")
        << "the system texts stand behind the module";
}

TEST_F(ModuleMessages, AnsiEntriesDecodeInTheirLanguagesCodePage) {
    const uintptr_t args[] = {reinterpret_cast<uintptr_t>(u"you")};
    // Both calls ask for message 1 of the same module; the entry's language, not the process code
    // page, decides how its bytes are read.
    EXPECT_EQ(message(ansi_, 1, 0x409, args), "Café for you\r\n");  // windows-1252
    EXPECT_EQ(message(ansi_, 1, 0x411, args), "日本語のyou\r\n");   // windows-932

    // The A form converts through UTF-16 into the process ANSI code page.
    ScopedEnv acp("MBKIT_ACP", "65001");
    char out[64];
    // The A form reads string inserts as narrow, so the array holds a char pointer here, while the
    // message still comes from the 0x411 entry.
    const uintptr_t narrow_args[] = {reinterpret_cast<uintptr_t>("du")};
    DWORD n = win::FormatMessageA(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, ansi_, 1, 0x411, out, 64,
        reinterpret_cast<va_list *>(const_cast<uintptr_t *>(narrow_args)));
    EXPECT_EQ(std::string(out, n), "日本語のdu\r\n");
}

TEST_F(ModuleMessages, StaleAndForeignHandles) {
    // A value that belongs to no loaded module gives 6, ERROR_INVALID_HANDLE, so the handle has to
    // be checked before anything is read through it.
    EXPECT_EQ(message(reinterpret_cast<HMODULE>(0x1234), 2, 0x409), "<error 6>");
    // A null module stands for the running program, so it is a valid handle and fails later, with
    // 1813, for want of a message table.
    EXPECT_EQ(message(nullptr, 2, 0x409), "<error 1813>") << "the program has no message table";
    HMODULE module = win::LoadLibraryExA(test_module("messages64.dll").c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE);
    // Freed before use on purpose: the old value must be turned away like the made-up one above,
    // although it was once valid.
    win::FreeLibrary(module);
    EXPECT_EQ(message(module, 2, 0x409), "<error 6>");
}

}  // namespace
