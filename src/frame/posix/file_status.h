// A file's status in Windows terms, shared by GetFileAttributes and the find
// records.
#pragma once

#include <sys/stat.h>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

// FILE_ATTRIBUTE_DIRECTORY for folders, FILE_ATTRIBUTE_READONLY when the
// owner's write bit is clear, FILE_ATTRIBUTE_NORMAL when neither.
DWORD file_attributes(const struct stat &st);

// A POSIX time as a FILETIME (100-nanosecond ticks since 1601); times before
// 1601 become 0, times past the largest FILETIME (INT64_MAX ticks) that.
FILETIME file_time(const struct timespec &t);

}  // namespace mbkit::win::posix
