// The errno → Windows error table of the files-and-paths routines.
#include <gtest/gtest.h>

#include <cerrno>

#include "frame/posix/file_errors.h"
#include "tool/run_tool.h"

namespace {

using mbkit::win::posix::ExistsAs;
using mbkit::win::posix::windows_error;

// Runs errno values through windows_error and compares each result with the Windows code it must
// give. For ENOENT the path decides between a missing file and a missing folder, and for EEXIST
// the ExistsAs argument picks one of two codes.
TEST(FileErrors, SettledMapping) {
    mbkit::test::ScratchDir dir;
    struct Row {
        int err;
        std::string path;
        ExistsAs exists;
        DWORD error;
    };
    // Only "absent" is missing in the first row, but "absent/x" lacks its parent folder too, so it
    // gets the path error. "relative" names no folder and counts as a missing file.
    const Row rows[] = {
        {ENOENT, dir.file("absent"), ExistsAs::FileExists, ERROR_FILE_NOT_FOUND},
        {ENOENT, dir.file("absent/x"), ExistsAs::FileExists, ERROR_PATH_NOT_FOUND},
        {ENOENT, "relative", ExistsAs::FileExists, ERROR_FILE_NOT_FOUND},
        {ENOENT, "", ExistsAs::FileExists, ERROR_PATH_NOT_FOUND},
        {ENOTDIR, dir.file("x"), ExistsAs::FileExists, ERROR_PATH_NOT_FOUND},
        {EACCES, "", ExistsAs::FileExists, ERROR_ACCESS_DENIED},
        {EPERM, "", ExistsAs::FileExists, ERROR_ACCESS_DENIED},
        {EROFS, "", ExistsAs::FileExists, ERROR_ACCESS_DENIED},
        {EEXIST, "", ExistsAs::FileExists, ERROR_FILE_EXISTS},
        {EEXIST, "", ExistsAs::AlreadyExists, ERROR_ALREADY_EXISTS},
        {ENAMETOOLONG, "", ExistsAs::FileExists, ERROR_FILENAME_EXCED_RANGE},
        {ENOSPC, "", ExistsAs::FileExists, ERROR_DISK_FULL},
    };
    for (const Row &r : rows)
        EXPECT_EQ(windows_error(r.err, r.path, r.exists), r.error) << r.err << " " << r.path;
}

}  // namespace
