// The runtime family's file routines on POSIX with their MSVCRT meanings.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "frame/file_fixture.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::read_file;
using mbkit::test::ScratchDir;

// Resizes real files through _chsize and reads them back by path, to check the cut, the zero fill
// and the errno values of refused calls.
TEST(Chsize, ExtendsWithZerosAndShrinks) {
    ScratchDir dir;
    std::string path = dir.write("f", "abcdef");
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(win::_chsize(fd, 3), 0);
    EXPECT_EQ(read_file(path), "abc");
    // Growing from 3 to 5 must append two NULs and not bring back the old d and e.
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
    // Each row breaks one condition: no open descriptor, a negative size, a descriptor without
    // write access. The last must give EACCES, where POSIX ftruncate reports EBADF or EINVAL.
    const Row rows[] = {{-1, 0, EBADF}, {writable, -1, EINVAL}, {read_only, 1, EACCES}};
    for (const Row &r : rows) {
        errno = 0;
        EXPECT_EQ(win::_chsize(r.fd, r.size), -1);
        EXPECT_EQ(errno, r.err) << r.fd << " " << r.size;
    }
    // The refused calls left the length and the content alone.
    EXPECT_EQ(read_file(path), "abc");
    ::close(read_only);
    ::close(writable);
}

}  // namespace
