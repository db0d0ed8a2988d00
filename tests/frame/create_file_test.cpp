// CreateFileA/W on POSIX: creation dispositions, access, errors in Windows
// terms, close-on-exec descriptors in the handle table, and non-ASCII names
// through the narrow forms (code pages 1252 and 65001) and the wide forms.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include "frame/file_fixture.h"
#include "frame/posix/file_object.h"
#include "frame/posix/handle_table.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::exists;
using mbkit::test::FormScope;
using mbkit::test::kNameForms;
using mbkit::test::NameForm;
using mbkit::test::read_file;
using mbkit::test::ScratchDir;

// Opens files through the CreateFile layer and checks the results from the POSIX side: contents,
// mode bits, descriptor flags and the handle table. create() turns a UTF-8 name into the form
// under test and picks CreateFileW or CreateFileA to match, with read sharing and no security
// attributes. Tests that are not about name forms mainly reach it through create_w. They work in a
// ScratchDir of their own, so the files of one test do not meet those of another.
HANDLE create(const NameForm &form, const std::string &utf8, DWORD access, DWORD disposition,
              DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    if (form.wide()) {
        std::u16string name = form.wide_name(utf8);
        return win::CreateFileW(name.c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags,
                                nullptr);
    }
    std::string name = form.narrow(utf8);
    return win::CreateFileA(name.c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags,
                            nullptr);
}

// Depends on the order of kNameForms: entry 2 has to be the wide form, or these tests would go
// through CreateFileA and its code page instead.
HANDLE create_w(const std::string &utf8, DWORD access, DWORD disposition,
                DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return create(kNameForms[2], utf8, access, disposition, flags);
}

TEST(CreateFile, DispositionsOnAbsentAndExistingFiles) {
    struct Row {
        DWORD disposition;
        bool existing;
        bool opens;
        DWORD error;
        const char *content_after;  // null: no file
    };
    const Row rows[] = {
        {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    };
    ScratchDir dir;
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "disposition " << r.disposition << " existing " << r.existing);
        // The rows share one name, so a file left by the row before is removed first; a row with
        // existing set then starts from "old".
        std::string path = dir.file("f");
        ::unlink(path.c_str());
        if (r.existing) dir.write("f", "old");
        // An odd value shows that success writes the last error too: a plain open must turn 12345
        // into ERROR_SUCCESS, while CREATE_ALWAYS and OPEN_ALWAYS on an existing file report
        // ERROR_ALREADY_EXISTS along with a valid handle.
        win::SetLastError(12345);
        HANDLE h = create_w(path, GENERIC_READ | GENERIC_WRITE, r.disposition);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, r.opens);
        EXPECT_EQ(win::GetLastError(), r.error);
        if (h != INVALID_HANDLE_VALUE) {
            EXPECT_EQ(win::CloseHandle(h), TRUE);
        }
        EXPECT_EQ(exists(path), r.content_after != nullptr);
        if (r.content_after != nullptr) {
            EXPECT_EQ(read_file(path), r.content_after);
        }
    }
}

TEST(CreateFile, FailuresInWindowsTerms) {
    ScratchDir dir;
    std::string file = dir.write("file", "x");
    ::mkdir(dir.file("folder").c_str(), 0755);
    struct Row {
        std::string path;
        DWORD access, disposition, flags;
        DWORD error;
    };
    // A missing folder on the way gives ERROR_PATH_NOT_FOUND, a missing last part
    // ERROR_FILE_NOT_FOUND. TRUNCATE_EXISTING needs write access, so it is refused with
    // GENERIC_READ alone. Dispositions 0 and 6 lie just outside the Windows range of 1 to 5. The
    // name of 300 letters exceeds the 255 bytes that common Linux file systems allow for one name.
    const Row rows[] = {
        {dir.file("missing/f"), GENERIC_WRITE, CREATE_ALWAYS, 0, ERROR_PATH_NOT_FOUND},
        {dir.file("missing/f"), GENERIC_READ, OPEN_EXISTING, 0, ERROR_PATH_NOT_FOUND},
        {file + "/f", GENERIC_READ, OPEN_EXISTING, 0, ERROR_PATH_NOT_FOUND},  // ENOTDIR
        {dir.file("absent"), GENERIC_READ, OPEN_EXISTING, 0, ERROR_FILE_NOT_FOUND},
        {dir.file("folder"), GENERIC_READ, OPEN_EXISTING, 0, ERROR_ACCESS_DENIED},
        {dir.file("folder"), GENERIC_WRITE, OPEN_EXISTING, 0, ERROR_ACCESS_DENIED},  // EISDIR
        {file, GENERIC_READ, TRUNCATE_EXISTING, 0, ERROR_INVALID_PARAMETER},
        {file, GENERIC_READ, 0, 0, ERROR_INVALID_PARAMETER},
        {file, GENERIC_READ, 6, 0, ERROR_INVALID_PARAMETER},
        {dir.file(std::string(300, 'n')), GENERIC_WRITE, CREATE_NEW, 0, ERROR_FILENAME_EXCED_RANGE},
        {"", GENERIC_READ, OPEN_EXISTING, 0, ERROR_PATH_NOT_FOUND},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.path.substr(0, 80));
        win::SetLastError(0);
        EXPECT_EQ(create_w(r.path, r.access, r.disposition, r.flags), INVALID_HANDLE_VALUE);
        EXPECT_EQ(win::GetLastError(), r.error);
    }
    // A null name cannot come through create(), which takes a std::string, so this case calls
    // CreateFileA itself.
    win::SetLastError(0);
    EXPECT_EQ(win::CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    EXPECT_EQ(read_file(file), "x") << "a refused truncation left the file alone";

    // A folder opens with FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE folder =
        create_w(dir.file("folder"), GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_NE(folder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::CloseHandle(folder), TRUE);
}

TEST(CreateFile, AccessDeniedWhereTheModeForbids) {
    // Mode 0755 lets other users enter the folder but not add files, so the unprivileged run can
    // reach "locked" and still must fail to create "new".
    ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    std::string locked = dir.write("locked", "x");
    ::chmod(locked.c_str(), 0444);
    // Root is not held back by permission bits, so the check has to run without those rights. The
    // returned number names the step that went wrong: 1 the open succeeded, 2 it failed with
    // another error, 3 the creation was not refused as expected.
    int status = mbkit::test::run_unprivileged([&] {
        win::SetLastError(0);
        HANDLE h = create_w(locked, GENERIC_WRITE, OPEN_EXISTING);
        if (h != INVALID_HANDLE_VALUE) return 1;
        if (win::GetLastError() != ERROR_ACCESS_DENIED) return 2;
        h = create_w(dir.file("new"), GENERIC_WRITE, CREATE_NEW);  // folder not writable
        return h == INVALID_HANDLE_VALUE && win::GetLastError() == ERROR_ACCESS_DENIED ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
}

TEST(CreateFile, HandlesHoldCloseOnExecDescriptorsWithTheAskedAccess) {
    ScratchDir dir;
    struct Row {
        DWORD access;
        int mode;
    };
    const Row rows[] = {{GENERIC_READ, O_RDONLY},
                        {GENERIC_WRITE, O_WRONLY},
                        {GENERIC_READ | GENERIC_WRITE, O_RDWR},
                        {GENERIC_ALL, O_RDWR},
                        {0, O_RDONLY}};
    for (const Row &r : rows) {
        HANDLE h = create_w(dir.file("f"), r.access, OPEN_ALWAYS);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(win::posix::handle_kind(h), win::posix::HandleKind::File);
        int fd = win::posix::file_descriptor(h);
        ASSERT_GE(fd, 0);
        // The access mode is a small field, not single bits: O_RDONLY is 0 on Linux, so the field
        // is masked out and compared whole. Close-on-exec is a descriptor flag and is read with
        // F_GETFD instead.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_ACCMODE, r.mode) << r.access;
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
        win::SetLastError(0);
        // The refused FindClose must leave the handle open, or the CloseHandle after it would
        // fail. Once closed, the handle has no descriptor and a second close is refused.
        EXPECT_EQ(win::FindClose(h), FALSE) << "a file handle is no find handle";
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
        EXPECT_EQ(win::CloseHandle(h), TRUE);
        EXPECT_EQ(win::posix::file_descriptor(h), -1);
        EXPECT_EQ(win::CloseHandle(h), FALSE);
    }
}

TEST(CreateFile, ReadOnlyAttributeAndDeleteOnClose) {
    ScratchDir dir;
    HANDLE h = create_w(dir.file("ro"), GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_READONLY);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    win::CloseHandle(h);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("ro").c_str(), &st), 0);
    // 0222 covers the write bits of owner, group and others: a mode of 0644 would leave 0200 here.
    // The attribute shapes the new file's mode, although the handle that creates it asks for write
    // access.
    EXPECT_EQ(st.st_mode & 0222, 0u);

    h = create_w(dir.file("scratch"), GENERIC_WRITE, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(exists(dir.file("scratch")));
    win::CloseHandle(h);
    EXPECT_FALSE(exists(dir.file("scratch")));
}

TEST(CreateFile, NonAsciiNamesInEveryForm) {
    for (const NameForm &form : kNameForms) {
        FormScope scope(form);
        for (const std::string &name :
             {mbkit::test::kLatinName, mbkit::test::kJapaneseName, mbkit::test::kAstralName}) {
            // A narrow form can only open names its code page can spell; 1252, for one, has no
            // Japanese characters.
            if (!form.can_name(name)) continue;
            SCOPED_TRACE(std::string(form.label) + " " + name);
            ScratchDir dir;
            std::string path = dir.file(name);
            HANDLE h = create(form, path, GENERIC_WRITE, CREATE_NEW);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            EXPECT_EQ(win::CloseHandle(h), TRUE);
            EXPECT_TRUE(exists(path)) << "the file system holds the UTF-8 name";
            // The wide form reaches the same file.
            h = create_w(path, GENERIC_READ, OPEN_EXISTING);
            EXPECT_NE(h, INVALID_HANDLE_VALUE);
            win::CloseHandle(h);
        }
    }
}

TEST(CreateFile, NarrowNamesAreNotTranslated) {
    mbkit::test::ScopedEnv acp("MBKIT_ACP", "65001");
    ScratchDir dir;
    // Were '\' taken as a separator, the file would be "back" inside the folder and the check for
    // the literal name would fail.
    HANDLE h = win::CreateFileA((dir.path() + "\\back").c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    win::CloseHandle(h);
    EXPECT_TRUE(exists(dir.path() + "\\back")) << "'\\' stays part of the name";
}

TEST(CreateFile, ConcurrentHandlesAreDistinctAndAllClose) {
    ScratchDir dir;
    std::size_t before = win::posix::handle_count();
    constexpr int kThreads = 8, kRounds = 100;
    std::vector<std::vector<HANDLE>> seen(kThreads);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::string path = dir.file("t") + std::to_string(t);
            std::vector<HANDLE> open;
            for (int i = 0; i < kRounds; ++i) {
                HANDLE h = create_w(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
                if (h == INVALID_HANDLE_VALUE) ++failures;
                open.push_back(h);
                seen[t].push_back(h);
                // Closing in groups of four lets each thread hold several handles while others are
                // being closed, up to 32 over the 8 threads, so the table adds and removes entries
                // at the same time.
                if (open.size() == 4) {
                    for (HANDLE o : open)
                        if (win::CloseHandle(o) != TRUE) ++failures;
                    open.clear();
                }
            }
            // With 100 rounds nothing is left here, since 100 is a multiple of 4; the loop matters
            // once kRounds is another number.
            for (HANDLE o : open)
                if (win::CloseHandle(o) != TRUE) ++failures;
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(win::posix::handle_count(), before);
    std::set<HANDLE> all;
    for (const auto &list : seen)
        all.insert(list.begin(), list.end());
    // 8 threads with 100 rounds must give 800 different values, so a value may not return even
    // after its handle was closed.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kRounds))
        << "no value handed out twice";
}

}  // namespace
