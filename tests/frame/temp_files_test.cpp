// GetTempPathA/W and GetTempFileNameA/W on POSIX: $TMPDIR or /tmp with one
// trailing '/', names "<folder>/<PRE><hex>.TMP", exclusive creation with mode
// 0600 for the unique number 0 and only the name for any other, and names
// that do not fit MAX_PATH refused before anything is created.
#include <sys/stat.h>

#include <cstring>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "frame/file_fixture.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::exists;
using mbkit::test::FormScope;
using mbkit::test::kNameForms;
using mbkit::test::NameForm;
using mbkit::test::ScopedEnv;
using mbkit::test::ScratchDir;

// Calls the narrow and wide functions and checks three things: the returned number, the stored
// text and the last error. The path tests steer the result through TMPDIR, which ScopedEnv sets
// for one scope. The file-name tests also look at the file system, with stat or a count of entries
// in a fresh scratch folder, so a name without its file, or a file left by a failed call, shows
// up. number_of parses a created name back into its number, which must equal the function's
// result.
TEST(GetTempPath, TmpdirWithOneTrailingSlash) {
    ScratchDir dir;
    struct Row {
        const char *tmpdir;  // null: unset
        std::string want;
    };
    const Row rows[] = {
        {nullptr, "/tmp/"},           {"", "/tmp/"}, {"/var/tmp", "/var/tmp/"},
        {"/var/tmp///", "/var/tmp/"}, {"/", "/"},
    };
    for (const Row &r : rows) {
        ScopedEnv env("TMPDIR", r.tmpdir);
        char narrow[64];
        // On success the result is the length without the terminator, so "/var/tmp///" gives 9 for
        // "/var/tmp/".
        EXPECT_EQ(win::GetTempPathA(sizeof narrow, narrow), r.want.size());
        EXPECT_EQ(narrow, r.want);
        WCHAR wide[64];
        EXPECT_EQ(win::GetTempPathW(64, wide), r.want.size());
        EXPECT_EQ(mbkit::test::from_utf16(wide), r.want);
    }
}

TEST(GetTempPath, ShortBufferGetsTheSizeWithTheTerminator) {
    ScopedEnv env("TMPDIR", "/var/tmp");
    char narrow[9];
    std::memset(narrow, 'x', sizeof narrow);
    // "/var/tmp/" has 9 characters and needs 10 with its terminator, so a size of 9 is one short.
    // The result is then larger than the size passed in, which is how a caller tells this case
    // from success.
    EXPECT_EQ(win::GetTempPathA(9, narrow), 10u);
    EXPECT_EQ(narrow[0], 'x') << "nothing stored";
    EXPECT_EQ(win::GetTempPathA(0, nullptr), 10u);
    EXPECT_EQ(win::GetTempPathA(10, narrow), 9u);
    EXPECT_EQ(win::GetTempPathW(0, nullptr), 10u);
    win::SetLastError(0);
    // A null buffer is a size query only together with size 0. With any room claimed for it the
    // call fails, and 0 is then an error rather than a length.
    EXPECT_EQ(win::GetTempPathA(10, nullptr), 0u);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(GetTempPath, NarrowFormsSpeakTheAnsiCodePage) {
    ScratchDir dir;
    // dir.file only builds the path and nothing creates this folder, so the test also shows that
    // the path is returned without the folder having to exist.
    std::string folder = dir.file(mbkit::test::kLatinName);
    ScopedEnv env("TMPDIR", folder.c_str());
    for (const NameForm &form : kNameForms) {
        if (form.wide()) continue;
        FormScope scope(form);
        char buffer[MAX_PATH];
        // TMPDIR holds UTF-8 while the result is in the form's code page, so the expected length
        // counts bytes after conversion, not the bytes of the variable.
        std::string want = form.narrow(folder + "/");
        EXPECT_EQ(win::GetTempPathA(MAX_PATH, buffer), want.size()) << form.label;
        EXPECT_EQ(buffer, want) << form.label;
    }
}

// "<folder>/<PRE><hex>.TMP" split into its number.
unsigned number_of(const std::string &name, const std::string &folder, const std::string &pre) {
    std::smatch m;
    // Folder and prefix are put into the pattern as literal text. Characters such as '.' get a
    // backslash first ("a.b" becomes "a\.b"), or they would act as operators and let a wrong name
    // match.
    std::regex shape(
        std::regex_replace(folder + "/" + pre, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
        "([0-9A-F]{1,4})\\.TMP");
    // The callers assert a non-zero result before they compare, so 0 for a name of the wrong shape
    // makes their comparison fail.
    if (!std::regex_match(name, m, shape)) return 0;
    return static_cast<unsigned>(std::stoul(m[1], nullptr, 16));
}

TEST(GetTempFileName, UniqueZeroCreatesAnExclusiveFile) {
    ScratchDir dir;
    char name[MAX_PATH];
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // The arguments are the same in all three rounds, so the names can differ only by the
        // number the function picks. "EXPORT" is cut to its first three characters.
        UINT n = win::GetTempFileNameA(dir.path().c_str(), "EXPORT", 0, name);
        ASSERT_NE(n, 0u);
        EXPECT_EQ(number_of(name, dir.path(), "EXP"), n) << name;
        struct stat st {};
        ASSERT_EQ(::stat(name, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 0);
        // A name handed out twice would collapse in the set and leave it smaller than 3.
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(dir.entries(), 3);
}

TEST(GetTempFileName, NullFolderIsTheTemporaryFolder) {
    ScratchDir dir;
    // The trailing slash must not be doubled: number_of expects exactly one between folder and
    // prefix and would return 0 for "//".
    ScopedEnv env("TMPDIR", (dir.path() + "/").c_str());
    char name[MAX_PATH];
    UINT n = win::GetTempFileNameA(nullptr, "EXP", 0, name);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(number_of(name, dir.path(), "EXP"), n) << name;
    EXPECT_TRUE(exists(name));
    WCHAR wide[MAX_PATH];
    // A null prefix counts as empty, so the name is just the number and ".TMP".
    n = win::GetTempFileNameW(nullptr, nullptr, 0, wide);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(number_of(mbkit::test::from_utf16(wide), dir.path(), ""), n);
    EXPECT_EQ(dir.entries(), 2);
}

TEST(GetTempFileName, NonZeroUniqueOnlyFormsTheName) {
    ScratchDir dir;
    char name[MAX_PATH];
    EXPECT_EQ(win::GetTempFileNameA(dir.path().c_str(), "ab", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::string(name), dir.path() + "/ab1A2B.TMP");
    // The full number comes back although the name holds only 0x12345 & 0xFFFF = 0x2345. The
    // folder already ends in a slash and gets no second one.
    EXPECT_EQ(win::GetTempFileNameA((dir.path() + "/").c_str(), "x", 0x12345, name), 0x12345u);
    EXPECT_EQ(std::string(name), dir.path() + "/x2345.TMP") << "the low 16 bits name it";
    EXPECT_EQ(dir.entries(), 0);
}

TEST(GetTempFileName, NameBeyondMaxPathFailsAndLeavesNothing) {
    ScratchDir dir;
    std::string deep = dir.path();
    // Each round adds 21 bytes and one real folder, as mkdir creates a single level at a time. The
    // path ends up at 250 bytes or slightly more, which leaves too little of MAX_PATH for the
    // slash, prefix, number, extension and terminator.
    while (deep.size() < 250) {
        deep += "/" + std::string(20, 'd');
        ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
    }
    std::string leaf = deep;
    char name[MAX_PATH];
    std::memset(name, 'x', sizeof name);
    // 0 would create a file and 7 would only form a name; both must be refused with the same
    // error.
    for (UINT unique : {0u, 7u}) {
        win::SetLastError(0);
        EXPECT_EQ(win::GetTempFileNameA(leaf.c_str(), "EXP", unique, name), 0u);
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_BUFFER_OVERFLOW});
    }
    WCHAR wide[MAX_PATH];
    std::u16string wleaf = mbkit::test::to_utf16(leaf);
    EXPECT_EQ(win::GetTempFileNameW(wleaf.c_str(), u"EXP", 0, wide), 0u);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_BUFFER_OVERFLOW});
    int files = 0;
    // The count is taken in the innermost folder, where a file would have been created. The
    // iterator skips "." and "..", so an empty folder gives 0.
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(leaf))
        ++files;
    EXPECT_EQ(files, 0) << "no file left behind";
}

TEST(GetTempFileName, BadFolderAndBadArguments) {
    ScratchDir dir;
    char name[MAX_PATH];
    win::SetLastError(0);
    EXPECT_EQ(win::GetTempFileNameA(dir.file("missing").c_str(), "EXP", 0, name), 0u);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});
    win::SetLastError(0);
    EXPECT_EQ(win::GetTempFileNameA(dir.path().c_str(), "EXP", 0, nullptr), 0u);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    // Covers both failures: the missing folder was not created, and the null buffer was refused
    // without leaving a file whose name nobody received.
    EXPECT_EQ(dir.entries(), 0);
}

TEST(GetTempFileName, NonAsciiFolderAndPrefixInEveryForm) {
    // The prefix keeps three characters: two Latin letters and one outside the BMP.
    const std::string prefix = "\xC3\xA9\xC3\xBC\xF0\x9F\x98\x80zz";
    // The cut counts characters, not bytes or UTF-16 units: 2 + 2 + 4 bytes stay here, which is
    // four units in the wide form, and the emoji is not split.
    const std::string kept = "\xC3\xA9\xC3\xBC\xF0\x9F\x98\x80";
    const std::string latin_prefix = "\xC3\xA9\xC3\xBC\xC3\xA0zz",
                      latin_kept = "\xC3\xA9\xC3\xBC\xC3\xA0";
    for (const NameForm &form : kNameForms) {
        FormScope scope(form);
        for (const std::string &sub : {mbkit::test::kLatinName, mbkit::test::kJapaneseName}) {
            if (!form.can_name(sub)) continue;
            SCOPED_TRACE(std::string(form.label) + " " + sub);
            ScratchDir dir;
            std::string folder = dir.file(sub);
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
            // A code page that cannot express the emoji gets the prefix of three Latin letters
            // instead, so the cut is still tested in that form.
            bool astral = form.can_name(prefix);
            const std::string &pre = astral ? prefix : latin_prefix;
            const std::string &want = astral ? kept : latin_kept;
            std::string head = folder + "/" + want;
            std::string got;  // the UTF-8 path the file system holds
            UINT n;
            if (form.wide()) {
                WCHAR name[MAX_PATH];
                n = win::GetTempFileNameW(form.wide_name(folder).c_str(),
                                          form.wide_name(pre).c_str(), 0, name);
                got = mbkit::test::from_utf16(name);
            } else {
                char name[MAX_PATH];
                n = win::GetTempFileNameA(form.narrow(folder).c_str(), form.narrow(pre).c_str(), 0,
                                          name);
                std::string narrow(name), narrow_head = form.narrow(head);
                // Must hold before the substr below, which takes everything behind the head as the
                // tail.
                ASSERT_EQ(narrow.compare(0, narrow_head.size(), narrow_head), 0) << narrow;
                // The tail is the hex number and ".TMP", plain ASCII, so it can be joined to the
                // UTF-8 head unconverted to give the path that exists() needs.
                got = head + narrow.substr(narrow_head.size());
            }
            ASSERT_NE(n, 0u);
            EXPECT_EQ(number_of(got, folder, want), n) << got;
            EXPECT_TRUE(exists(got));
        }
    }
}

TEST(GetTempFileName, ConcurrentCallsGetDistinctFiles) {
    ScratchDir dir;
    constexpr int kThreads = 8, kEach = 40;
    std::mutex lock;
    std::set<std::string> names;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                char name[MAX_PATH];
                // The call runs outside the lock, so the threads really compete for names; the
                // mutex guards just the set. A failed call adds no name and so makes the total of
                // 8 * 40 = 320 fall short.
                if (win::GetTempFileNameA(dir.path().c_str(), "C", 0, name) == 0) continue;
                std::lock_guard<std::mutex> hold(lock);
                names.insert(name);
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_EQ(dir.entries(), kThreads * kEach);
}

}  // namespace
