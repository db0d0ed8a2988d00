// The message catalog: the module names catload tries in both modes, the
// language setting and its check, the message id, the removal of the
// closing line break, the fallback, and one load under many threads.
// Successful loads last for the process, so they run in fresh processes;
// failed ones leave nothing behind and run here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frame/posix/table_modules.h"
#include "frame/winsvc.h"
#include "mbkit/catalog.h"
#include "mbkit/mode.h"
#include "support/fresh_process.h"
#include "support/guards.h"
#include "support/scoped_env.h"
#include "support/test_modules.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::Failures;
using mbkit::test::ScopedEnv;
using mbkit::test::ScratchFolder;

// Records the names LoadLibraryExA is asked for; answers with the real
// loader when forward is set, else with null.
struct LoadRecorder {
    // Guards names, since load() may be called from several threads at once; the other fields that
    // change are atomics and need no lock.
    static inline std::mutex mutex;
    static inline std::vector<std::string> names;
    static inline std::atomic<int> calls{0};
    static inline std::atomic<bool> forward{false};
    // The flags of each call are ORed in and take() does not reset them, so one stray bit in a
    // single call stays visible until a test looks.
    static inline std::atomic<DWORD> flags_seen{0};

    // Static so that its address fits the service table. The name is noted before forward is
    // looked at, so failed attempts are recorded too, in the order they were made.
    static HMODULE load(LPCSTR name, HANDLE file, DWORD flags) {
        ++calls;
        flags_seen |= flags;
        {
            // The lock ends with this block, so the real loader below runs without it and cannot
            // hold up other threads that only record a name.
            std::lock_guard lock(mutex);
            names.emplace_back(name);
        }
        if (!forward) return nullptr;
        // Goes straight to the implementation: while a test has this function installed as the
        // LoadLibraryExA service, a call through the service would come back here.
        return win::posix::LoadLibraryExA(name, file, flags);
    }
    // Hands over the recorded names and leaves the list empty. Tests call it once before the step
    // they check, to drop older names, and once after it to read the new ones.
    static std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        calls = 0;
        return std::exchange(names, {});
    }
};

// A profile holding [intl] sLanguage=value (no setting for null) while the
// object lives.
class LanguageSetting {
  public:
    explicit LanguageSetting(const char *value) {
        // A null value still writes a file, an empty one, so MBKIT_PROFILE names a profile without
        // the setting instead of keeping its earlier value.
        std::string text = value ? std::string("[intl]\nsLanguage=") + value + "\n" : "";
        env_.set("MBKIT_PROFILE", folder_.write("win.ini", text).c_str());
    }

  private:
    // Declared before env_, so it is destroyed after it: the profile's folder outlives the
    // variable that points into it.
    ScratchFolder folder_;
    ScopedEnv env_;
};

// Each row lists the exact names, in order, for one setting, catalog and mode. For "deu" with
// kvsystem.cat, UTF-8 mode tries five names; outside it the two with _W drop out and three remain.
// The list ends with the _eng name in each row. The 17 letters "abcdefghijklmnopq" are cut to the
// 14 of "abcdefghijklmn", and the short name then uses "ab".
TEST(CatalogNames, SearchOrderInBothModes) {
    struct Row {
        const char *language;  // the profile's sLanguage, null: none
        const char *catalog;
        bool utf8;
        std::vector<std::string> want;
    } rows[] = {
        {"deu",
         "kvsystem.cat",
         true,
         {"kvcatalog_deu_W_win64.dll", "kvcatalog_deu_win64.dll", "kvcatalog_de_W.dll",
          "kvcatalog_de.dll", "kvcatalog_eng.dll"}},
        {"deu",
         "kvsystem.cat",
         false,
         {"kvcatalog_deu_win64.dll", "kvcatalog_de.dll", "kvcatalog_eng.dll"}},
        {"enu",
         "server.cat",
         false,
         {"qzcatalog_eng_win64.dll", "qzcatalog_en.dll", "qzcatalog_eng.dll"}},
        {"ENU",
         "kvsystem.cat",
         true,
         {"kvcatalog_eng_W_win64.dll", "kvcatalog_eng_win64.dll", "kvcatalog_EN_W.dll",
          "kvcatalog_EN.dll", "kvcatalog_eng.dll"}},
        {"chs",
         "kvsystem.cat",
         true,
         {"kvcatalog_chs_W_win64.dll", "kvcatalog_chs_win64.dll", "kvcatalog_ZH_W.dll",
          "kvcatalog_ZH.dll", "kvcatalog_eng.dll"}},
        {nullptr,
         "kvsystem.cat",
         false,
         {"kvcatalog__win64.dll", "kvcatalog_.dll", "kvcatalog_eng.dll"}},
        // Only exactly "kvsystem.cat" is the kv family: case matters, and a
        // shorter name is compared as the string it is.
        {"deu",
         "KVSYSTEM.CAT",
         false,
         {"qzcatalog_deu_win64.dll", "qzcatalog_de.dll", "qzcatalog_eng.dll"}},
        {"deu",
         "kvsys",
         false,
         {"qzcatalog_deu_win64.dll", "qzcatalog_de.dll", "qzcatalog_eng.dll"}},
        // A setting that is not a plain code counts as none.
        {"../../x",
         "kvsystem.cat",
         false,
         {"kvcatalog__win64.dll", "kvcatalog_.dll", "kvcatalog_eng.dll"}},
        {"de u",
         "kvsystem.cat",
         false,
         {"kvcatalog__win64.dll", "kvcatalog_.dll", "kvcatalog_eng.dll"}},
        {"pt-BR_x",
         "kvsystem.cat",
         false,
         {"kvcatalog_pt-BR_x_win64.dll", "kvcatalog_pt.dll", "kvcatalog_eng.dll"}},
        // At most 14 characters are read.
        {"abcdefghijklmnopq",
         "kvsystem.cat",
         false,
         {"kvcatalog_abcdefghijklmn_win64.dll", "kvcatalog_ab.dll", "kvcatalog_eng.dll"}},
    };
    // The recorder answers null to each request, so catload runs through its whole list and fails;
    // as a failed load leaves nothing behind, the next row starts afresh in the same process.
    win::ScopedService fake(&win::Services::LoadLibraryExA, &LoadRecorder::load);
    LoadRecorder::forward = false;
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.language ? r.language : "(none)") + " " + r.catalog +
                     (r.utf8 ? " utf8" : ""));
        // The profile and the mode must be in place before catload, which builds its names from
        // both; they last for this row only.
        LanguageSetting setting(r.language);
        mbkit::test::Utf8ModeGuard mode(r.utf8);
        LoadRecorder::take();
        EXPECT_EQ(catload(r.catalog), -1);
        EXPECT_EQ(LoadRecorder::take(), r.want);
    }
    // Checked once after the loop, because the flags of all rows have gathered in one value.
    EXPECT_EQ(LoadRecorder::flags_seen.load(), DWORD{LOAD_LIBRARY_AS_DATAFILE});
}

// A null name fails before any module is asked for, which the empty record shows; the return value
// alone would not tell this from a search that found nothing.
TEST(CatalogNames, NullNameLoadsNothing) {
    win::ScopedService fake(&win::Services::LoadLibraryExA, &LoadRecorder::load);
    LoadRecorder::take();
    EXPECT_EQ(catload(nullptr), -1);
    EXPECT_TRUE(LoadRecorder::take().empty());
    EXPECT_EQ(catnop(), 0);
}

// The module gets the name that a search for "any.cat" ends with, so the name does match and only
// its place, the current folder, keeps it from being loaded. No service is replaced here: the real
// loader answers.
TEST(CatalogLoad, AModuleInTheCurrentFolderIsNotLoaded) {
    MBKIT_REQUIRE_TEST_MODULES();
    ScratchFolder folder;
    folder.copy_module("catalog64.dll", "qzcatalog_eng.dll");
    LanguageSetting setting(nullptr);
    ScopedEnv path("MBKIT_MODULE_PATH", nullptr);
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    // EXPECT, not ASSERT: a failure must not leave the test before the old working folder is
    // restored, since the folder belongs to the whole process.
    EXPECT_EQ(catload("any.cat"), -1);
    ASSERT_EQ(chdir(saved), 0);
}

// Relies on no catalog being loaded in this process, which is why the successful loads run
// elsewhere. The result is released with LocalFree, so it has to be a block of its own and not the
// caller's literal.
TEST(CatalogMessages, BeforeALoadTheDefaultIsCopied) {
    char *text = catgetmessage(nullptr, 1, 5, "default text");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "default text");
    win::LocalFree(text);
    EXPECT_EQ(catgetmessage(nullptr, 1, 5, nullptr), nullptr);
}

// In a fresh process: the catalog module copied into a folder of
// MBKIT_MODULE_PATH as qzcatalog_eng.dll, loaded, then the messages read.
std::string check_real_catalog(const char *module, bool utf8, const char *user_language) {
    // Mismatches are gathered as text and returned, for the parent process to report.
    Failures f;
    ScratchFolder folder;
    folder.copy_module(module, "qzcatalog_eng.dll");
    ScopedEnv env("MBKIT_MODULE_PATH", folder.path().c_str());
    // The language identifier selects among the languages inside the module: 0x409 is US English,
    // 0x411 Japanese. 65001 is the UTF-8 code page.
    env.set("MBKIT_LANGID", user_language).set("MBKIT_ACP", "65001");
    // The folder holds no module for "fra", so the search has to fall through to
    // qzcatalog_eng.dll. The messages still follow MBKIT_LANGID, which shows that the setting
    // picks the file and not the language within it.
    LanguageSetting setting("fra");
    // Must come before catload, because the mode decides which names are tried.
    u8setmode(utf8 ? 1 : 0);
    f.expect_eq("catload", catload("server.cat"), 0);
    // Copies the text before freeing it, and turns null into "(null)" so that a missing message
    // without a default can be compared like the others.
    auto message = [](unsigned set, int number, const char *deftext) {
        char *text = catgetmessage(nullptr, set, number, deftext);
        std::string out = text ? text : "(null)";
        if (text) win::LocalFree(text);
        return out;
    };
    bool english = std::strcmp(user_language, "0x409") == 0;
    f.expect_eq("nine characters and CR LF", message(1, 5, "dflt"),
                english ? "NineChars" : "九文字");
    // Nothing is left once the line break is removed, and an empty message counts as missing: the
    // default is returned.
    f.expect_eq("only a line break", message(1, 6, "dflt"), "dflt");
    f.expect_eq("an insert and no arguments", message(1, 7, "dflt"), "dflt");
    f.expect_eq("no line break", message(2, 1, "dflt"),
                english ? "Grüße ohne Zeilenende" : "行末なし");
    f.expect_eq("missing", message(3, 3, "dflt"), "dflt");
    f.expect_eq("missing, no default", message(3, 3, nullptr), "(null)");
    // The first catalog stays: a later catload with another name loads nothing.
    win::ScopedService fake(&win::Services::LoadLibraryExA, &LoadRecorder::load);
    // The recorder does not forward here, so a second search would both leave names in the record
    // and fail.
    LoadRecorder::take();
    f.expect_eq("second catload", catload("kvsystem.cat"), 0);
    // Before a load the same call gives -1; with a catalog in place the name no longer matters.
    f.expect_eq("a null name once loaded", catload(nullptr), 0);
    f.expect_eq("no second load", LoadRecorder::take().size(), std::size_t{0});
    f.expect_eq("same catalog", message(1, 5, "dflt"), english ? "NineChars" : "九文字");
    return f.text();
}

TEST(CatalogLoad, UnicodeEntriesInUtf8Mode) {
    MBKIT_REQUIRE_TEST_MODULES();
    mbkit::test::expect_in_fresh_process(
        [] { return check_real_catalog("catalog64.dll", true, "0x409"); });
}

TEST(CatalogLoad, AnsiEntriesOutsideUtf8Mode) {
    MBKIT_REQUIRE_TEST_MODULES();
    mbkit::test::expect_in_fresh_process(
        [] { return check_real_catalog("catalog32.dll", false, "0x409"); });
}

// Two processes, because the first catalog loaded stays for the life of a process and the second
// module would never be read.
TEST(CatalogLoad, TheUsersLanguageInsideTheModule) {
    MBKIT_REQUIRE_TEST_MODULES();
    mbkit::test::expect_in_fresh_process(
        [] { return check_real_catalog("catalog64.dll", true, "0x411"); });
    mbkit::test::expect_in_fresh_process(
        [] { return check_real_catalog("catalog32.dll", false, "0x411"); });
}

// FormatMessageA answering a fixed text, and recording the request.
struct FakeMessages {
    static inline const char *text = nullptr;
    static inline DWORD flags = 0, id = 0, language = 0;
    static inline const void *source = nullptr;
    static DWORD format(DWORD f, LPCVOID src, DWORD i, DWORD lang, LPSTR buffer, DWORD, va_list *) {
        // Recorded before the null check, so a request that is answered with "no message" can be
        // examined as well.
        flags = f, source = src, id = i, language = lang;
        if (text == nullptr) return 0;
        std::size_t n = std::strlen(text);
        // The block comes from LocalAlloc because the text is released with LocalFree. The request
        // asks for an allocated buffer, so the buffer argument is really the address of a pointer,
        // which receives this block.
        auto *block = static_cast<char *>(win::LocalAlloc(LMEM_FIXED, n + 1));
        std::memcpy(block, text, n + 1);
        *reinterpret_cast<char **>(buffer) = block;
        // The length leaves out the closing NUL, as FormatMessageA does.
        return static_cast<DWORD>(n);
    }
    // A made-up handle that is only compared, never used as a module. The first name tried
    // succeeds, and the test expects the same value back as the message source.
    static HMODULE load(LPCSTR, HANDLE, DWORD) { return reinterpret_cast<HMODULE>(0x5150); }
};

TEST(CatalogMessages, LineBreakRemovalAndTheMessageId) {
    mbkit::test::expect_in_fresh_process([] {
        Failures f;
        win::ScopedService load(&win::Services::LoadLibraryExA, &FakeMessages::load);
        win::ScopedService format(&win::Services::FormatMessageA, &FakeMessages::format);
        f.expect_eq("catload", catload("x.cat"), 0);
        struct Row {
            const char *text, *want;
        } rows[] = {
            {"NineChars\r\n", "NineChars"},
            {"lone line feed\n", "lone line feed"},
            {"\r\n", "dflt"},
            {"\n", "dflt"},
            {"x", "x"},
            {"ab", "ab"},  // too short for a line break, and none there: kept whole
            {"ends in \xC3\xA4\xC3\xB6", "ends in \xC3\xA4\xC3\xB6"},  // never half a character
            {"inner\r\nbreak", "inner\r\nbreak"},
            {nullptr, "dflt"},
        };
        for (const Row &r : rows) {
            FakeMessages::text = r.text;
            char *got = catgetmessage(nullptr, 2, 7, "dflt");
            f.expect_eq(r.text ? r.text : "(none)", std::string(got ? got : "(null)"), r.want);
            win::LocalFree(got);
        }
        // 0x900 is FORMAT_MESSAGE_ALLOCATE_BUFFER (0x100) with FORMAT_MESSAGE_FROM_HMODULE
        // (0x800).
        f.expect_eq("flags", FakeMessages::flags, DWORD{0x900});
        // Set 2, number 7: 2 * 65536 + 16777216 is 0x01020000, and with 7 in the low bits the id
        // is 0x01020007.
        f.expect_eq("id", FakeMessages::id, DWORD{7 | (2 * 65536 + 16777216)});
        // 1024 is the neutral language with the default sublanguage, that is, the user's default.
        f.expect_eq("language", FakeMessages::language, DWORD{1024});
        f.expect("module", FakeMessages::source == reinterpret_cast<void *>(0x5150));
        // The last row left the fake's text null and the default is null too, so there is no
        // result to free. The number -1 sets all 32 bits, whatever the set contributes.
        catgetmessage(nullptr, 0xffffffffu, -1, nullptr);  // the id wraps, never overflows
        f.expect_eq("wrapped id", FakeMessages::id, DWORD{0xffffffffu});
        return f.text();
    });
}

// Sixteen threads load while four others read messages, to show that a single search is made and
// that readers see either the default or the complete message.
TEST(CatalogLoad, SixteenThreadsLoadOnce) {
    MBKIT_REQUIRE_TEST_MODULES();
    mbkit::test::expect_in_fresh_process([] {
        Failures f;
        ScratchFolder folder;
        folder.copy_module("catalog64.dll", "qzcatalog_eng.dll");
        ScopedEnv env("MBKIT_MODULE_PATH", folder.path().c_str());
        env.set("MBKIT_LANGID", "0x409");
        LanguageSetting setting("deu");
        // Set before any thread starts, so that all of them search with the same list of names.
        u8setmode(1);
        win::ScopedService fake(&win::Services::LoadLibraryExA, &LoadRecorder::load);
        LoadRecorder::take();
        // The real loader has to answer here, or no catalog would ever be found.
        LoadRecorder::forward = true;
        std::atomic<bool> go{false};
        std::atomic<int> failures{0}, found{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 16; ++i) {
            threads.emplace_back([&] {
                // Threads wait at this gate so that the calls overlap; without it the first could
                // finish loading before the last was created.
                while (!go)
                    std::this_thread::yield();
                // Threads count failures in atomics and leave f to the main thread, which uses it
                // only after the join. Each caller must get 0, also those that did not do the
                // loading themselves.
                if (catload("server.cat") != 0) ++failures;
            });
        }
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&] {
                while (!go)
                    std::this_thread::yield();
                // 4 threads with 200 calls each make 800 reads around the moment of loading. Both
                // "dflt" and "NineChars" are right, depending on the timing; null or any other
                // text is a failure.
                for (int n = 0; n < 200; ++n) {
                    char *text = catgetmessage(nullptr, 1, 5, "dflt");
                    if (text == nullptr) {
                        ++failures;
                        continue;
                    }
                    std::string s = text;
                    if (s == "NineChars")
                        ++found;
                    else if (s != "dflt")
                        ++failures;
                    win::LocalFree(text);
                }
            });
        }
        go = true;
        for (std::thread &t : threads)
            t.join();
        f.expect_eq("failed calls", failures.load(), 0);
        // deu: four names without a module, then qzcatalog_eng.dll, once.
        std::vector<std::string> once = {"qzcatalog_deu_W_win64.dll", "qzcatalog_deu_win64.dll",
                                         "qzcatalog_de_W.dll", "qzcatalog_de.dll",
                                         "qzcatalog_eng.dll"};
        // The whole record is compared: a second thread searching on its own would add names to
        // these five.
        f.expect("one load sequence", LoadRecorder::take() == once);
        char *text = catgetmessage(nullptr, 1, 5, "dflt");
        // All loads have returned by now, so the default is no longer an acceptable answer.
        f.expect_eq("after the load", std::string(text), "NineChars");
        win::LocalFree(text);
        return f.text();
    });
}

}  // namespace
