// Failures of the file system in Windows terms: one errno → last-error table
// for the files-and-paths routines.
#pragma once

#include <cerrno>
#include <new>
#include <string>
#include <type_traits>

#include "frame/winsvc.h"

namespace mbkit::win::posix {

// What EEXIST means to the caller: CreateFile reports ERROR_FILE_EXISTS,
// MoveFileEx ERROR_ALREADY_EXISTS.
enum class ExistsAs { FileExists, AlreadyExists };

// The Windows error for errno err. ENOENT is ERROR_PATH_NOT_FOUND when a
// folder on the way to path (UTF-8, as the file system spells it) is
// missing, else ERROR_FILE_NOT_FOUND.
DWORD windows_error(int err, const std::string &path, ExistsAs exists = ExistsAs::FileExists);

// Failure exits: set the last error and return the routine's failure value.
template <typename R>
R fail_as(R result, DWORD error) {
    win::SetLastError(error);
    return result;
}

// The same with the error that errno (read first) means for path.
template <typename R>
R fail_errno_as(R result, const std::string &path, ExistsAs exists = ExistsAs::FileExists) {
    return fail_as(result, windows_error(errno, path, exists));
}

// Runs call, the body of an entry point: running out of memory anywhere in
// it (names, paths, results) sets ERROR_NOT_ENOUGH_MEMORY and returns
// failure instead of letting std::bad_alloc out to a C caller.
template <typename Call>
auto out_of_memory_fails(Call call, std::type_identity_t<decltype(call())> failure)
    -> decltype(call()) {
    try {
        return call();
    } catch (const std::bad_alloc &) {
        return fail_as(failure, ERROR_NOT_ENOUGH_MEMORY);
    }
}

}  // namespace mbkit::win::posix
