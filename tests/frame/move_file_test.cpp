// MoveFileExA/W on POSIX: never replacing without MOVEFILE_REPLACE_EXISTING
// (also when two threads race for one name), replacing atomically with it,
// failures in Windows terms, moves between file systems, non-ASCII names.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "frame/file_fixture.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::exists;
using mbkit::test::FormScope;
using mbkit::test::kNameForms;
using mbkit::test::NameForm;
using mbkit::test::read_file;
using mbkit::test::ScratchDir;
using mbkit::test::to_utf16;

// The converted strings are temporaries that live until the end of the full expression, so both
// pointers stay valid during the call.
BOOL move_w(const std::string &from, const std::string &to, DWORD flags) {
    return win::MoveFileExW(to_utf16(from).c_str(), to_utf16(to).c_str(), flags);
}

TEST(MoveFileEx, ExistingTargetOnlyWithReplace) {
    ScratchDir dir;
    std::string from = dir.write("from", "new"), to = dir.write("to", "old");
    win::SetLastError(0);
    EXPECT_EQ(move_w(from, to, 0), FALSE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
    // A refused move must leave both sides alone: the target keeps its old content and the source
    // is still there.
    EXPECT_EQ(read_file(to), "old");
    EXPECT_TRUE(exists(from));

    EXPECT_EQ(move_w(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), TRUE);
    EXPECT_EQ(read_file(to), "new");
    EXPECT_FALSE(exists(from));

    EXPECT_EQ(move_w(to, dir.file("third"), 0), TRUE);
    EXPECT_EQ(read_file(dir.file("third")), "new");
}

TEST(MoveFileEx, FoldersMoveButAreNeverReplaced) {
    ScratchDir dir;
    ::mkdir(dir.file("a").c_str(), 0755);
    ::mkdir(dir.file("empty").c_str(), 0755);
    dir.write("a/inside", "x");
    std::string file = dir.write("file", "f");
    win::SetLastError(0);
    // The target is an empty folder on purpose: POSIX rename() would silently replace it with
    // another folder, so a plain rename is not enough to get this refusal.
    EXPECT_EQ(move_w(dir.file("a"), dir.file("empty"), 0), FALSE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
    win::SetLastError(0);
    // The replace flag covers files only. With a folder as the target the error also changes, from
    // already exists to access denied.
    EXPECT_EQ(move_w(file, dir.file("empty"), MOVEFILE_REPLACE_EXISTING), FALSE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_EQ(move_w(dir.file("a"), dir.file("b"), 0), TRUE);
    EXPECT_EQ(read_file(dir.file("b/inside")), "x");
}

TEST(MoveFileEx, FailuresInWindowsTerms) {
    ScratchDir dir;
    std::string file = dir.write("file", "f");
    struct Row {
        std::string from, to;
        DWORD flags, error;
    };
    // The first two rows differ only in whether the source's folder exists. POSIX reports ENOENT
    // for both, while Windows has separate codes for a missing file and a missing folder. A
    // missing target folder counts as a missing path, with or without the replace flag.
    const Row rows[] = {
        {dir.file("absent"), dir.file("x"), 0, ERROR_FILE_NOT_FOUND},
        {dir.file("absent/y"), dir.file("x"), 0, ERROR_PATH_NOT_FOUND},
        {file, dir.file("missing/x"), 0, ERROR_PATH_NOT_FOUND},
        {file, dir.file("missing/x"), MOVEFILE_REPLACE_EXISTING, ERROR_PATH_NOT_FOUND},
        {file, dir.file("x"), MOVEFILE_DELAY_UNTIL_REBOOT, ERROR_NOT_SUPPORTED},
    };
    for (const Row &r : rows) {
        win::SetLastError(0);
        EXPECT_EQ(move_w(r.from, r.to, r.flags), FALSE) << r.from << " " << r.to;
        EXPECT_EQ(win::GetLastError(), r.error) << r.from << " " << r.to;
    }
    win::SetLastError(0);
    EXPECT_EQ(win::MoveFileExA(file.c_str(), nullptr, 0), FALSE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    // None of the failed calls above may have touched the source they were given.
    EXPECT_EQ(read_file(file), "f");
}

// Looking for the target first and renaming afterwards would let two threads both find the name
// free, and the second would overwrite the first. Many short rounds give such a gap a chance to
// show.
TEST(MoveFileEx, RacingMovesOntoOneNameLeaveExactlyOneWinner) {
    ScratchDir dir;
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        // The file that won the previous round is removed from this name, so every round starts
        // with the name free.
        std::string target = dir.file("target");
        ::unlink(target.c_str());
        // All sources are written before the first thread starts, so the threads only read this
        // vector and it cannot reallocate under them.
        std::vector<std::string> sources;
        for (int t = 0; t < kThreads; ++t)
            sources.push_back(
                dir.write(std::string("s").append(std::to_string(t)), std::to_string(t)));
        std::atomic<int> winners{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                if (move_w(sources[static_cast<std::size_t>(t)], target, 0)) ++winners;
            });
        for (auto &t : threads)
            t.join();
        ASSERT_EQ(winners.load(), 1);
        // The seven losers must still have their files; only the winner's source has gone.
        int left = 0;
        for (const std::string &s : sources)
            left += exists(s) ? 1 : 0;
        EXPECT_EQ(left, kThreads - 1) << "no source lost";
        for (const std::string &s : sources)
            ::unlink(s.c_str());
    }
}

TEST(MoveFileEx, BetweenFileSystemsOnlyWithCopyAllowed) {
    ScratchDir dir;
    struct stat here {
    }, there{};
    // The test needs /dev/shm to be writable and to have another device number than the scratch
    // folder; otherwise the move would be a plain rename and prove nothing about copying.
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 ||
        here.st_dev == there.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system";
    std::string from = dir.write("from", "payload");
    ::chmod(from.c_str(), 0640);
    // The process id keeps test programs running at the same time apart, and a leftover of that
    // name is removed before the first move.
    std::string to = std::string("/dev/shm/mbkit-move-").append(std::to_string(::getpid()));
    ::unlink(to.c_str());
    win::SetLastError(0);
    EXPECT_EQ(move_w(from, to, 0), FALSE);
    EXPECT_EQ(win::GetLastError(), 17u);  // ERROR_NOT_SAME_DEVICE
    EXPECT_EQ(move_w(from, to, MOVEFILE_COPY_ALLOWED), TRUE);
    EXPECT_FALSE(exists(from));
    EXPECT_EQ(read_file(to), "payload");
    struct stat st {};
    ::stat(to.c_str(), &st);
    // The source was set to 0640 before the move. A copy is a new file, so its permission bits
    // match only if the move carries them over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Back over an existing file: refused, then replaced.
    std::string again = dir.write("again", "old");
    win::SetLastError(0);
    // Permission to copy does not imply permission to replace, so each flag must be given for its
    // own purpose.
    EXPECT_EQ(move_w(to, again, MOVEFILE_COPY_ALLOWED), FALSE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
    EXPECT_EQ(move_w(to, again, MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING), TRUE);
    EXPECT_EQ(read_file(again), "payload");
    EXPECT_FALSE(exists(to));
    // The first source was moved out, so "again" is the one entry expected here. A temporary file
    // left by the copy would make it 2.
    EXPECT_EQ(dir.entries(), 1) << "no copy left beside the target";
}

TEST(MoveFileEx, NonAsciiNamesInEveryForm) {
    for (const NameForm &form : kNameForms) {
        FormScope scope(form);
        ScratchDir dir;
        const std::string &a = mbkit::test::kLatinName;
        // A form that cannot express the astral name gets "Ångström" as its target, written here
        // as UTF-8 bytes.
        const std::string &b = form.can_name(mbkit::test::kAstralName) ? mbkit::test::kAstralName
                                                                       : "\xC3\x85ngstr\xC3\xB6m";
        std::string from = dir.write(a, "x"), to = dir.file(b);
        // Wide forms take UTF-16 paths and narrow ones the form's own encoding. The checks below
        // use the unconverted paths, so a wrongly converted name would be missed on disk.
        BOOL ok = form.wide()
                      ? move_w(from, to, 0)
                      : win::MoveFileExA(form.narrow(from).c_str(), form.narrow(to).c_str(), 0);
        EXPECT_EQ(ok, TRUE) << form.label;
        EXPECT_TRUE(exists(to)) << form.label;
        EXPECT_FALSE(exists(from)) << form.label;
    }
}

TEST(MoveFileEx, AccessDeniedWhereTheFolderIsNotWritable) {
    mbkit::test::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    std::string from = dir.write("from", "x");
    // Root is not held back by folder permissions, so the move runs without privileges; mode 0755
    // lets other users enter the folder but not write to it. The status tells the outcomes apart:
    // 1 means the move succeeded, 2 that it failed with another error, and 0 that access was
    // denied as expected.
    int status = mbkit::test::run_unprivileged([&] {
        mbkit::win::SetLastError(0);
        if (move_w(from, dir.file("to"), 0) != FALSE) return 1;
        return mbkit::win::GetLastError() == ERROR_ACCESS_DENIED ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(mbkit::test::exists(from));
}

}  // namespace
