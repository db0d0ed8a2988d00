// FindFirstFileA/W and FindNextFileA/W on POSIX: the listing order, the
// record's fields, failures in Windows terms, non-ASCII and ill-formed names.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "frame/file_fixture.h"
#include "support/failing_narrowing.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::FormScope;
using mbkit::test::from_utf16;
using mbkit::test::kNameForms;
using mbkit::test::NameForm;
using mbkit::test::ScratchDir;
using mbkit::test::to_utf16;

// Every name a pattern lists (UTF-8 for the wide form, the code page's bytes
// for the narrow one), closing the handle.
std::vector<std::string> list(const NameForm &form, const std::string &pattern) {
    std::vector<std::string> names;
    if (form.wide()) {
        WIN32_FIND_DATAW r;
        HANDLE h = win::FindFirstFileW(to_utf16(pattern).c_str(), &r);
        // A pattern that matches nothing and a call that fails both come back as an empty list;
        // tests that need the reason call FindFirstFile themselves.
        if (h == INVALID_HANDLE_VALUE) return names;
        // FindFirstFile already delivers the first record, so it is stored before the first
        // FindNextFile call overwrites r.
        do {
            names.push_back(from_utf16(r.cFileName));
        } while (win::FindNextFileW(h, &r));
        // The loop stops at the first FALSE, whatever the reason; this tells the regular end of
        // the listing from a failure halfway. It has to come before FindClose, which could change
        // the last error.
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_NO_MORE_FILES});
        EXPECT_EQ(win::FindClose(h), TRUE);
    } else {
        WIN32_FIND_DATAA r;
        HANDLE h = win::FindFirstFileA(form.narrow(pattern).c_str(), &r);
        if (h == INVALID_HANDLE_VALUE) return names;
        do {
            names.emplace_back(r.cFileName);
        } while (win::FindNextFileA(h, &r));
        EXPECT_EQ(win::FindClose(h), TRUE);
    }
    return names;
}

std::vector<std::string> list_w(const std::string &pattern) {
    // Index 2 is the "W" entry, so this depends on the order of kNameForms.
    return list(kNameForms[2], pattern);
}

TEST(FindFiles, DotsFirstThenByteOrderAndPatterns) {
    ScratchDir dir;
    for (const char *name : {"b.txt", "A.TXT", "c.doc", "noext", "a.b.txt"})
        dir.write(name, "x");
    ::mkdir(dir.file("sub").c_str(), 0755);
    using V = std::vector<std::string>;
    // Uppercase sorts first because 'A' is 0x41 and 'a' is 0x61; folders are sorted in among the
    // files, and only the two dot entries stand outside that order.
    EXPECT_EQ(list_w(dir.file("*")),
              (V{".", "..", "A.TXT", "a.b.txt", "b.txt", "c.doc", "noext", "sub"}));
    // "*.*" has to match names without a dot as well, here "noext" and "sub".
    EXPECT_EQ(list_w(dir.file("*.*")), list_w(dir.file("*")));
    EXPECT_EQ(list_w(dir.file("*.txt")), (V{"A.TXT", "a.b.txt", "b.txt"}));
    // '?' stands for one character, so "a.b.txt", with three before its ".txt", drops out while
    // "A.TXT" and "b.txt" stay.
    EXPECT_EQ(list_w(dir.file("?.TXT")), (V{"A.TXT", "b.txt"}));
    EXPECT_EQ(list_w(dir.file("NOEXT")), (V{"noext"})) << "a plain name is found case-blind";
    EXPECT_EQ(list_w(dir.file("sub")), (V{"sub"}));
}

TEST(FindFiles, RecordFields) {
    ScratchDir dir;
    std::string file = dir.write("file", "12345");
    std::string locked = dir.write("locked", "");
    ::chmod(locked.c_str(), 0444);
    ::mkdir(dir.file("sub").c_str(), 0755);
    // utimensat takes the access time first and the modification time second. The two differ by
    // 500 ns, five FILETIME ticks, so swapped fields or lost sub-second digits would show.
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 500}};  // 2001-09-09
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);

    struct Row {
        const char *name;
        DWORD attributes;
        DWORD size;
    };
    // A folder's size is reported as 0 whatever the file system gives for it, and "." can be
    // looked up by name like an ordinary entry.
    const Row rows[] = {{"file", FILE_ATTRIBUTE_NORMAL, 5},
                        {"locked", FILE_ATTRIBUTE_READONLY, 0},
                        {"sub", FILE_ATTRIBUTE_DIRECTORY, 0},
                        {".", FILE_ATTRIBUTE_DIRECTORY, 0}};
    for (const Row &r : rows) {
        WIN32_FIND_DATAW w;
        // Filled with a nonzero pattern so that a field the call leaves unwritten, such as
        // dwReserved0 or the short name, fails its check instead of passing by luck.
        std::memset(&w, 0xAB, sizeof w);
        HANDLE h = win::FindFirstFileW(to_utf16(dir.file(r.name)).c_str(), &w);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << r.name;
        EXPECT_EQ(from_utf16(w.cFileName), r.name);
        EXPECT_EQ(w.dwFileAttributes, r.attributes) << r.name;
        EXPECT_EQ(w.nFileSizeLow, r.size);
        EXPECT_EQ(w.nFileSizeHigh, 0u);
        EXPECT_EQ(w.cAlternateFileName[0], 0) << "no short name";
        EXPECT_EQ(w.dwReserved0, 0u);
        win::FindClose(h);
    }
    // (1e9 s + 11644473600 s) in 100 ns ticks, plus 500 ns.
    WIN32_FIND_DATAA a;
    HANDLE h = win::FindFirstFileA(file.c_str(), &a);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FILETIME keeps its 64-bit count in two 32-bit halves; the high one is widened before the
    // shift so that no bits are lost.
    uint64_t write =
        (uint64_t{a.ftLastWriteTime.dwHighDateTime} << 32) | a.ftLastWriteTime.dwLowDateTime;
    uint64_t access =
        (uint64_t{a.ftLastAccessTime.dwHighDateTime} << 32) | a.ftLastAccessTime.dwLowDateTime;
    // 1000000000 + 11644473600 = 12644473600 seconds, times 10,000,000 ticks gives
    // 126444736000000000; the 500 ns add 5 to the write time only.
    EXPECT_EQ(write, 126444736000000005u);
    EXPECT_EQ(access, 126444736000000000u);
    EXPECT_NE(a.ftCreationTime.dwHighDateTime, 0u);
    win::FindClose(h);
}

// Times a file system can hold beyond FILETIME's range (tmpfs keeps any
// 64-bit second) are clamped: before 1601 to 0, past the largest FILETIME
// to it; never a wrapped value.
TEST(FindFiles, TimesOutsideTheFiletimeRangeAreClamped) {
    // The process id keeps test runs going on at the same time from sharing the file. It lies
    // outside a ScratchDir, so the test removes it itself at the end.
    const std::string path = std::string("/dev/shm/mbkit-find-").append(std::to_string(::getpid()));
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) GTEST_SKIP() << "no /dev/shm";
    ::close(fd);
    struct Row {
        time_t seconds;
        uint64_t ticks;
    };
    // 2^62 seconds times ten million overflows 64 bits, so the limit has to be applied before or
    // during the multiplication. The last row lies exactly on the lower bound and gives 0 without
    // any clamping.
    const Row rows[] = {
        {time_t{1} << 62, uint64_t{INT64_MAX}},
        {-(time_t{1} << 62), 0},
        {-11644473600, 0},  // 1601-01-01 itself
    };
    for (const Row &r : rows) {
        const struct timespec times[2] = {{r.seconds, 0}, {r.seconds, 0}};
        // A file system may refuse such a time; the row is then skipped, as there is nothing to
        // convert.
        if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) continue;
        struct stat st {};
        // Reading the time back catches a file system that accepts the call but stores a nearer
        // value, which would make the expected ticks wrong for this row.
        if (::stat(path.c_str(), &st) != 0 || st.st_mtim.tv_sec != r.seconds) continue;
        WIN32_FIND_DATAA a;
        HANDLE h = win::FindFirstFileA(path.c_str(), &a);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        uint64_t write =
            (uint64_t{a.ftLastWriteTime.dwHighDateTime} << 32) | a.ftLastWriteTime.dwLowDateTime;
        EXPECT_EQ(write, r.ticks) << r.seconds;
        win::FindClose(h);
    }
    ::unlink(path.c_str());
}

TEST(FindFiles, FailuresInWindowsTerms) {
    ScratchDir dir;
    std::string file = dir.write("file", "");
    WIN32_FIND_DATAW r;
    struct Row {
        std::string pattern;
        DWORD error;
    };
    // An existing folder without a match gives the file error; a missing folder, or a regular file
    // in the folder's place, gives the path error. A pattern ending in a slash has no name to look
    // for and counts as a missing file.
    const Row rows[] = {
        {dir.file("*.none"), ERROR_FILE_NOT_FOUND},
        {dir.file("missing/*"), ERROR_PATH_NOT_FOUND},
        {file + "/*", ERROR_PATH_NOT_FOUND},
        {dir.path() + "/", ERROR_FILE_NOT_FOUND},
    };
    for (const Row &row : rows) {
        win::SetLastError(0);
        EXPECT_EQ(win::FindFirstFileW(to_utf16(row.pattern).c_str(), &r), INVALID_HANDLE_VALUE);
        EXPECT_EQ(win::GetLastError(), row.error) << row.pattern;
    }
    // A null pattern is refused with an error code rather than read.
    win::SetLastError(0);
    EXPECT_EQ(win::FindFirstFileW(nullptr, &r), INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});

    // A plain file name matches one entry, so the very next call reaches the end of the listing.
    HANDLE find = win::FindFirstFileW(to_utf16(file).c_str(), &r);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    win::SetLastError(0);
    EXPECT_EQ(win::FindNextFileW(find, &r), FALSE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_NO_MORE_FILES});
    // The refused CloseHandle must leave the search open, since the FindClose after it still has
    // to succeed.
    EXPECT_EQ(win::CloseHandle(find), FALSE) << "a find handle closes with FindClose";
    EXPECT_EQ(win::FindClose(find), TRUE);
    // Once closed, the handle must be recognised as stale: a further FindNextFileW reports an
    // invalid handle, and a second FindClose fails.
    win::SetLastError(0);
    EXPECT_EQ(win::FindNextFileW(find, &r), FALSE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_EQ(win::FindClose(find), FALSE);
}

TEST(FindFiles, NonAsciiNamesInEveryForm) {
    ScratchDir dir;
    for (const std::string &name :
         {mbkit::test::kLatinName, mbkit::test::kJapaneseName, mbkit::test::kAstralName})
        dir.write(name, "x");
    using V = std::vector<std::string>;
    for (const NameForm &form : kNameForms) {
        // Sets the code page for this pass only; it must be in place before the narrow calls
        // below, and the earlier value returns before the next form is tried.
        FormScope scope(form);
        SCOPED_TRACE(form.label);
        V want;  // in the byte order of the UTF-8 names
        for (const std::string &name :
             {mbkit::test::kLatinName, mbkit::test::kJapaneseName, mbkit::test::kAstralName})
            want.push_back(form.wide() ? name : form.narrow(name));
        if (form.acp != nullptr && std::string(form.acp) == "1252") {
            // Characters without a form in the code page are listed as '?'.
            want[1] = "??.txt";
            want[2] = "?-smile.txt";
        }
        V got = list(form, dir.file("*.txt"));
        EXPECT_EQ(got, want);
        // The pattern itself holds a Japanese character, so it can be passed only in forms that
        // can express it.
        if (form.can_name(mbkit::test::kJapaneseName)) {
            EXPECT_EQ(list(form, dir.file("\xE6\x97\xA5*")), V{want[1]});
        }
        // The pattern has a capital É and the file a small é. "CAF" alone would match "caf", so
        // the empty result is down to the accented letter.
        EXPECT_EQ(list(form, dir.file("CAF\xC3\x89*")), V{}) << "only ASCII folds";
    }
}

TEST(FindFiles, IllFormedNamesGetOneReplacementPerBadByte) {
    ScratchDir dir;
    // 0xFF and 0xFE never occur in UTF-8, and "\xE6\x97" is a three-byte sequence missing its last
    // byte.
    dir.write("bad\xFF\xFEname", "");
    dir.write("cut\xE6\x97", "");
    using V = std::vector<std::string>;
    EXPECT_EQ(list_w(dir.file("bad*")), V{"bad\xEF\xBF\xBD\xEF\xBF\xBDname"});
    // Each replacement also counts as one character for the pattern, so the two left-over bytes
    // need two '?'. Merging them into one replacement would make this pattern miss the file.
    EXPECT_EQ(list_w(dir.file("cut??")), V{"cut\xEF\xBF\xBD\xEF\xBF\xBD"});
}

// A name whose narrow form is longer than the record's field (each bad byte
// is U+FFFD, three bytes in UTF-8) is cut after the whole characters that fit
// with the terminator; the wide form holds it whole.
TEST(FindFiles, LongNarrowNamesAreCutAfterWholeCharacters) {
    ScratchDir dir;
    // 255 bytes is the usual limit for a Linux file name, and as U+FFFD in UTF-8 they would need
    // 765 bytes.
    dir.write(std::string(255, '\xFF'), "");
    struct Row {
        const char *acp;
        std::string want;
    };
    std::string replacements;
    for (int i = 0; i < 86; ++i)  // 258 bytes, the most that fit before the NUL
        replacements += "\xEF\xBF\xBD";
    // Under 65001 the 86 replacements take 258 bytes; an 87th would need 261 and no longer fit the
    // 260-byte field. Under 1252 each one shrinks to a single '?', so all 255 fit uncut.
    const Row rows[] = {{"65001", replacements}, {"1252", std::string(255, '?')}};
    for (const Row &r : rows) {
        mbkit::test::ScopedEnv acp("MBKIT_ACP", r.acp);
        WIN32_FIND_DATAA a;
        std::memset(&a, 0xAB, sizeof a);
        HANDLE h = win::FindFirstFileA(dir.file("*").c_str(), &a);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << r.acp;
        // The dot entries come first in a listing, and the long name starts with a replacement or
        // '?', so the loop ends on it.
        while (a.cFileName[0] == '.')  // past "." and ".."
            ASSERT_TRUE(win::FindNextFileA(h, &a)) << r.acp;
        EXPECT_EQ(std::string(a.cFileName), r.want) << r.acp;
        win::FindClose(h);
    }
    WIN32_FIND_DATAW w;
    HANDLE h = win::FindFirstFileW(to_utf16(dir.file("\xEF\xBF\xBD*")).c_str(), &w);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(w.cFileName), std::u16string(255, u'\uFFFD'));
    win::FindClose(h);
}

// A name that cannot be put into the code page (memory runs out) fails the
// call instead of handing out a record with an empty or partial name.
TEST(FindFiles, ANameThatDoesNotConvertFailsTheCall) {
    ScratchDir dir;
    dir.write("name.txt", "");
    mbkit::test::ScopedEnv acp("MBKIT_ACP", "1252");
    WIN32_FIND_DATAA a;
    // This first record is ".", and it has to be fetched while conversion still works, so that the
    // failure below hits FindNextFileA on an open handle.
    HANDLE h = win::FindFirstFileA(dir.file("*").c_str(), &a);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // From here to the end of the test, conversion into the code page fails.
    mbkit::test::AnsiNarrowingFails fail;
    // The fill gives the record known content, so that a partly written name would be noticed.
    std::memset(&a, 'x', sizeof a);
    win::SetLastError(0);
    EXPECT_EQ(win::FindNextFileA(h, &a), FALSE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
    EXPECT_EQ(a.cFileName[0], 'x') << "the record is untouched";
    win::FindClose(h);
    win::SetLastError(0);
    // The first call has to fail in the same way, and gives no handle to close.
    EXPECT_EQ(win::FindFirstFileA(dir.file("name.txt").c_str(), &a), INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
}

TEST(FindFiles, ThreadsSharingOneHandleSeeEveryNameOnce) {
    ScratchDir dir;
    constexpr int kFiles = 200, kThreads = 4;
    for (int i = 0; i < kFiles; ++i)
        dir.write(std::to_string(i) + ".f", "");
    // FindFirstFileW uses up one name, so that record goes into the set before the threads start;
    // without it the count would be 199.
    WIN32_FIND_DATAW first;
    HANDLE h = win::FindFirstFileW(to_utf16(dir.file("*.f")).c_str(), &first);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::mutex lock;
    std::multiset<std::string> seen{from_utf16(first.cFileName)};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            WIN32_FIND_DATAW r;
            // The call is made outside the lock, which guards only the set, so the threads really
            // compete for the handle's position. Each thread has its own record, since sharing one
            // would itself be a data race.
            while (win::FindNextFileW(h, &r)) {
                std::lock_guard<std::mutex> hold(lock);
                seen.insert(from_utf16(r.cFileName));
            }
        });
    // All threads must be done before FindClose, because they are still using the handle.
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(win::FindClose(h), TRUE);
    // Two counts are needed: if one name came twice and another were lost, the multiset would
    // still hold 200 entries, but the set of distinct names only 199.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(),
              static_cast<std::size_t>(kFiles));
}

}  // namespace
