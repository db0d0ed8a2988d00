// GetFileAttributesA/W on POSIX (symbolic links followed), and the status
// conversions of file_status.h.
#include "frame/posix/file_status.h"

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

FILETIME file_time(const struct timespec &t) {
    constexpr int64_t kEpochDifference = 11644473600;  // seconds from 1601 to 1970
    int64_t ticks =
        (static_cast<int64_t>(t.tv_sec) + kEpochDifference) * 10000000 + t.tv_nsec / 100;
    auto u = static_cast<uint64_t>(ticks < 0 ? 0 : ticks);
    return {static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

DWORD GetFileAttributesA(LPCSTR path) {
    return get_file_attributes(acp_to_utf8(path));
}

DWORD GetFileAttributesW(LPCWSTR path) {
    return get_file_attributes(wide_to_utf8(path));
}

}  // namespace mbkit::win::posix
