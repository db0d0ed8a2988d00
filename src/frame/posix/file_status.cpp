// GetFileAttributesA/W on POSIX (symbolic links followed), and the status
// conversions of file_status.h.
#include "frame/posix/file_status.h"

#include <limits>
#include <optional>
#include <string>

#include "frame/posix/file_errors.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

DWORD get_file_attributes(const std::optional<std::string> &path) {
    if (!path) return fail_as(INVALID_FILE_ATTRIBUTES, ERROR_INVALID_PARAMETER);
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0) return fail_errno_as(INVALID_FILE_ATTRIBUTES, *path);
    return file_attributes(st);
}

}  // namespace

DWORD file_attributes(const struct stat &st) {
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Seconds are checked against the range before they are scaled, so that no
// time a file system holds (tmpfs keeps any 64-bit second) overflows.
FILETIME file_time(const struct timespec &t) {
    constexpr int64_t kEpochDifference = 11644473600;  // seconds from 1601 to 1970
    constexpr int64_t kTicksPerSecond = 10000000;
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();  // the largest FILETIME
    constexpr int64_t kLastSecond = kLargest / kTicksPerSecond - kEpochDifference - 1;
    const auto seconds = static_cast<int64_t>(t.tv_sec);
    int64_t ticks = 0;
    if (seconds > kLastSecond)
        ticks = kLargest;
    else if (seconds >= -kEpochDifference)
        ticks = (seconds + kEpochDifference) * kTicksPerSecond + t.tv_nsec / 100;
    auto u = static_cast<uint64_t>(ticks);
    return {static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

DWORD GetFileAttributesA(LPCSTR path) {
    return get_file_attributes(acp_to_utf8(path));
}

DWORD GetFileAttributesW(LPCWSTR path) {
    return get_file_attributes(wide_to_utf8(path));
}

}  // namespace mbkit::win::posix
