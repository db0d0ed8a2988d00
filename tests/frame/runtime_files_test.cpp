// The runtime family's file routines on POSIX with their MSVCRT meanings:
// _chsize, fopen/freopen mode letters, remove for files only, rename that never
// replaces, _stat64i32's 32-bit size, _chdir, and non-ASCII names in every form.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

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

TEST(Chsize, ExtendsWithZerosAndShrinks) {
    ScratchDir dir;
    std::string path = dir.write("f", "abcdef");
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(win::_chsize(fd, 3), 0);
    EXPECT_EQ(read_file(path), "abc");
    EXPECT_EQ(win::_chsize(fd, 5), 0);
    EXPECT_EQ(read_file(path), std::string("abc\0\0", 5));
    EXPECT_EQ(win::_chsize(fd, 0), 0);
    EXPECT_EQ(read_file(path), "");
    ::close(fd);
}

TEST(Chsize, FailuresSetMsvcrtErrno) {
    ScratchDir dir;
    std::string path = dir.write("f", "abc");
    int read_only = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int writable = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(read_only, 0);
    ASSERT_GE(writable, 0);
    struct Row {
        int fd;
        long size;
        int err;
    };
    const Row rows[] = {{-1, 0, EBADF}, {writable, -1, EINVAL}, {read_only, 1, EACCES}};
    for (const Row &r : rows) {
        errno = 0;
        EXPECT_EQ(win::_chsize(r.fd, r.size), -1);
        EXPECT_EQ(errno, r.err) << r.fd << " " << r.size;
    }
    EXPECT_EQ(read_file(path), "abc");
    ::close(read_only);
    ::close(writable);
}

TEST(RuntimeFopen, MsvcrtModeLetters) {
    ScratchDir dir;
    struct Row {
        const char *mode;
        bool existing;
        bool opens;
        int err;
        const char *content_after;  // after writing "new" when the mode writes
    };
    const Row rows[] = {
        {"r", false, false, ENOENT, nullptr},
        {"rb", true, true, 0, "old"},
        {"rt", true, true, 0, "old"},
        {"r+b", true, true, 0, "new"},
        {"w", true, true, 0, "new"},
        {"wb+", true, true, 0, "new"},
        {"a", true, true, 0, "oldnew"},
        {"at+", false, true, 0, "new"},
        {"wx", false, true, 0, "new"},
        {"w+bx", true, false, EEXIST, "old"},
        {"wbc", true, true, 0, "new"},  // commit hint
        {"rw", true, false, EINVAL, "old"},
        {"wbt", true, false, EINVAL, "old"},  // binary and text at once
        {"rx", true, false, EINVAL, "old"},   // exclusive only when writing
        {"q", true, false, EINVAL, "old"},
        {"", true, false, EINVAL, "old"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.mode);
        std::string path = dir.file("f");
        ::unlink(path.c_str());
        if (r.existing) dir.write("f", "old");
        errno = 0;
        FILE *f = win::fopen(path.c_str(), r.mode);
        EXPECT_EQ(f != nullptr, r.opens);
        if (f == nullptr) {
            EXPECT_EQ(errno, r.err);
        } else {
            EXPECT_NE(::fcntl(::fileno(f), F_GETFD) & FD_CLOEXEC, 0);
            if (r.mode[0] != 'r' || std::strchr(r.mode, '+') != nullptr) std::fputs("new", f);
            std::fclose(f);
        }
        if (r.content_after != nullptr) {
            EXPECT_EQ(read_file(path), r.content_after);
        }
    }
    // 'D': the file goes when the stream closes (its name at once, on POSIX).
    FILE *temporary = win::fopen(dir.file("temporary").c_str(), "w+D");
    ASSERT_NE(temporary, nullptr);
    std::fputs("kept", temporary);
    std::rewind(temporary);
    char back[8] = {};
    EXPECT_NE(std::fgets(back, sizeof back, temporary), nullptr);
    EXPECT_STREQ(back, "kept");
    std::fclose(temporary);
    EXPECT_FALSE(exists(dir.file("temporary")));

    errno = 0;
    EXPECT_EQ(win::fopen(dir.path().c_str(), "r"), nullptr) << "a folder is no stream";
    EXPECT_EQ(errno, EACCES);
    errno = 0;
    EXPECT_EQ(win::fopen(nullptr, "r"), nullptr);
    EXPECT_EQ(errno, EINVAL);
}

TEST(RuntimeFopen, FreopenRedirectsTheStream) {
    ScratchDir dir;
    FILE *f = win::fopen(dir.file("first").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::u16string second = to_utf16(dir.file("second"));
    FILE *g = win::_wfreopen(second.c_str(), u"w", f);
    ASSERT_EQ(g, f);
    EXPECT_NE(::fcntl(::fileno(g), F_GETFD) & FD_CLOEXEC, 0);
    std::fputs("text", g);
    std::fclose(g);
    EXPECT_EQ(read_file(dir.file("second")), "text");
    EXPECT_EQ(read_file(dir.file("first")), "");
    errno = 0;
    EXPECT_EQ(win::freopen(dir.file("x").c_str(), "w", nullptr), nullptr);
    EXPECT_EQ(errno, EINVAL);
}

TEST(RuntimeRemove, FilesOnly) {
    ScratchDir dir;
    std::string file = dir.write("file", "");
    ::mkdir(dir.file("folder").c_str(), 0755);
    EXPECT_EQ(win::remove(file.c_str()), 0);
    EXPECT_FALSE(exists(file));
    struct Row {
        std::string path;
        int err;
    };
    const Row rows[] = {
        {dir.file("folder"), EACCES}, {dir.file("absent"), ENOENT}, {dir.file("absent/x"), ENOENT}};
    for (const Row &r : rows) {
        errno = 0;
        EXPECT_EQ(win::_wremove(to_utf16(r.path).c_str()), -1) << r.path;
        EXPECT_EQ(errno, r.err) << r.path;
    }
    EXPECT_TRUE(exists(dir.file("folder")));
}

TEST(RuntimeRename, NeverReplaces) {
    ScratchDir dir;
    std::string a = dir.write("a", "A"), b = dir.write("b", "B");
    errno = 0;
    EXPECT_EQ(win::rename(a.c_str(), b.c_str()), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(read_file(a), "A");
    EXPECT_EQ(read_file(b), "B");
    EXPECT_EQ(win::_wrename(to_utf16(a).c_str(), to_utf16(dir.file("c")).c_str()), 0);
    EXPECT_EQ(read_file(dir.file("c")), "A");
    errno = 0;
    EXPECT_EQ(win::rename(a.c_str(), dir.file("d").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(RuntimeStat, RecordAndTheTwoGigabyteLimit) {
    ScratchDir dir;
    std::string file = dir.write("file", "12345");
    struct _stat64i32 st {};
    ASSERT_EQ(win::_stat64i32(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 5);
    EXPECT_EQ(st.st_mode & S_IFMT, S_IFREG);
    struct stat posix {};
    ::stat(file.c_str(), &posix);
    EXPECT_EQ(st.st_mtime, posix.st_mtim.tv_sec);
    ASSERT_EQ(win::_wstat64i32(to_utf16(dir.path()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, S_IFDIR);

    // A sparse file just past 2 GiB: EOVERFLOW, the record untouched.
    std::string big = dir.write("big", "");
    ASSERT_EQ(::truncate(big.c_str(), (int64_t{1} << 31)), 0);
    std::memset(&st, 0x5A, sizeof st);
    errno = 0;
    EXPECT_EQ(win::_stat64i32(big.c_str(), &st), -1);
    EXPECT_EQ(errno, EOVERFLOW);
    EXPECT_EQ(st.st_size, 0x5A5A5A5A);
    ASSERT_EQ(::truncate(big.c_str(), (int64_t{1} << 31) - 1), 0);
    ASSERT_EQ(win::_stat64i32(big.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, INT32_MAX);

    errno = 0;
    EXPECT_EQ(win::_stat64i32(dir.file("absent/x").c_str(), &st), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(RuntimeChdir, ChangesTheCurrentFolder) {
    ScratchDir dir;
    std::string folder = dir.file(mbkit::test::kJapaneseName);
    ::mkdir(folder.c_str(), 0755);
    char saved[4096];
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    EXPECT_EQ(win::_wchdir(to_utf16(folder).c_str()), 0);
    char now[4096];
    ASSERT_NE(::getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(std::string(now), folder);
    EXPECT_EQ(win::_chdir(saved), 0);
    errno = 0;
    EXPECT_EQ(win::_chdir(dir.file("absent").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
}

// Every routine on the three names in every form: open, stat, rename, remove.
TEST(RuntimeFiles, NonAsciiNamesInEveryForm) {
    for (const NameForm &form : kNameForms) {
        FormScope scope(form);
        for (const std::string &name :
             {mbkit::test::kLatinName, mbkit::test::kJapaneseName, mbkit::test::kAstralName}) {
            if (!form.can_name(name)) continue;
            SCOPED_TRACE(std::string(form.label) + " " + name);
            ScratchDir dir;
            std::string path = dir.file(name), moved = dir.file("moved-" + name);
            FILE *f;
            struct _stat64i32 st {};
            if (form.wide()) {
                f = win::_wfopen(to_utf16(path).c_str(), u"wb");
                ASSERT_NE(f, nullptr);
                std::fputs("abc", f);
                std::fclose(f);
                EXPECT_EQ(win::_wstat64i32(to_utf16(path).c_str(), &st), 0);
                EXPECT_EQ(win::_wrename(to_utf16(path).c_str(), to_utf16(moved).c_str()), 0);
                f = win::_wfopen(to_utf16(moved).c_str(), u"rb");
                ASSERT_NE(f, nullptr);
                std::fclose(f);
                EXPECT_EQ(win::_wremove(to_utf16(moved).c_str()), 0);
            } else {
                f = win::fopen(form.narrow(path).c_str(), "wb");
                ASSERT_NE(f, nullptr);
                std::fputs("abc", f);
                std::fclose(f);
                EXPECT_EQ(win::_stat64i32(form.narrow(path).c_str(), &st), 0);
                EXPECT_EQ(win::rename(form.narrow(path).c_str(), form.narrow(moved).c_str()), 0);
                f = win::fopen(form.narrow(moved).c_str(), "rb");
                ASSERT_NE(f, nullptr);
                std::fclose(f);
                EXPECT_EQ(win::remove(form.narrow(moved).c_str()), 0);
            }
            EXPECT_EQ(st.st_size, 3);
            EXPECT_EQ(dir.entries(), 0);
        }
    }
}

TEST(RuntimeFiles, AccessDeniedWhereTheFolderIsNotWritable) {
    mbkit::test::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    std::string file = dir.write("file", "x");
    int status = mbkit::test::run_unprivileged([&] {
        errno = 0;
        if (mbkit::win::remove(file.c_str()) != -1 || errno != EACCES) return 1;
        errno = 0;
        if (mbkit::win::rename(file.c_str(), dir.file("to").c_str()) != -1 || errno != EACCES)
            return 2;
        errno = 0;
        if (mbkit::win::fopen(dir.file("new").c_str(), "w") != nullptr || errno != EACCES) return 3;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(mbkit::test::exists(file));
}

}  // namespace
