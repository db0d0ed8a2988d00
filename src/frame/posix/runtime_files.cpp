// The runtime library's file-name routines with MSVCRT meanings: fopen and
// freopen with MSVCRT's mode letters, remove for files only, rename that
// never replaces, _stat64i32 with its 32-bit size, _chdir. The narrow forms
// take names in the ANSI code page, the wide forms UTF-16; failures set
// errno as MSVCRT does.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "frame/posix/move_file.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// The errno MSVCRT reports where POSIX is more specific.
int msvcrt_errno(int err) {
    switch (err) {
        case EPERM:
        case EROFS:
        case EISDIR:
            return EACCES;
        case ENOTDIR:
            return ENOENT;
        default:
            return err;
    }
}

template <typename R>
R fail_errno(R result, int err) {
    errno = err;
    return result;
}

// An MSVCRT mode read for the C library: "r", "w" or "a", then '+', one of
// 't'/'b', 'x' with "w", 'D' (delete when closed) and the commit, inheritance
// and caching hints "cnNSRT". POSIX has no text mode: 't' reads and writes
// bytes as 'b' does. Every stream is close-on-exec ('e').
struct StreamMode {
    std::string posix;     // the C library's mode
    bool delete_on_close;  // 'D'
};

std::optional<StreamMode> stream_mode(const std::string &mode) {
    if (mode.empty() || std::strchr("rwa", mode[0]) == nullptr) return std::nullopt;
    bool plus = false, translation = false, exclusive = false, temporary = false;
    for (std::size_t i = 1; i < mode.size(); ++i) {
        char c = mode[i];
        if (c == '+' && !plus) {
            plus = true;
        } else if ((c == 't' || c == 'b') && !translation) {
            translation = true;
        } else if (c == 'x' && mode[0] == 'w' && !exclusive) {
            exclusive = true;
        } else if (c == 'D' && !temporary) {
            temporary = true;
        } else if (std::strchr("cnNSRT", c) == nullptr) {
            return std::nullopt;
        }
    }
    std::string posix(1, mode[0]);
    if (plus) posix += '+';
    if (exclusive) posix += 'x';
    return StreamMode{posix + 'e', temporary};
}

// MSVCRT does not open folders as streams.
FILE *refuse_folder(FILE *stream) {
    struct stat st {};
    if (stream != nullptr && ::fstat(::fileno(stream), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(stream);
        return fail_errno<FILE *>(nullptr, EACCES);
    }
    return stream;
}

FILE *open_stream(const std::optional<std::string> &path, const std::optional<std::string> &mode,
                  FILE *reopened, bool reopen) {
    if (!path || !mode || (reopen && reopened == nullptr))
        return fail_errno<FILE *>(nullptr, EINVAL);
    auto how = stream_mode(*mode);
    if (!how) return fail_errno<FILE *>(nullptr, EINVAL);
    FILE *stream = reopen ? std::freopen(path->c_str(), how->posix.c_str(), reopened)
                          : std::fopen(path->c_str(), how->posix.c_str());
    if (stream == nullptr) return fail_errno<FILE *>(nullptr, msvcrt_errno(errno));
    stream = refuse_folder(stream);
    // POSIX keeps an unlinked file's data until its last descriptor closes:
    // the name goes at once, the file when the stream is closed.
    if (stream != nullptr && how->delete_on_close) ::unlink(path->c_str());
    return stream;
}

int remove_file(const std::optional<std::string> &path) {
    if (!path) return fail_errno(-1, EINVAL);
    struct stat st {};
    if (::lstat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail_errno(-1, EACCES);
    if (::unlink(path->c_str()) != 0) return fail_errno(-1, msvcrt_errno(errno));
    return 0;
}

// Never replaces: an existing target gives EACCES. Files move between file
// systems by copying.
int rename_file(const std::optional<std::string> &from, const std::optional<std::string> &to) {
    if (!from || !to) return fail_errno(-1, EINVAL);
    int err = move_no_replace(*from, *to);
    if (err == EXDEV) err = copy_then_remove(*from, *to, false);
    if (err == EEXIST) err = EACCES;
    return err == 0 ? 0 : fail_errno(-1, msvcrt_errno(err));
}

int stat_record(const struct stat &st, struct _stat64i32 *out) {
    if (st.st_size > INT32_MAX) return fail_errno(-1, EOVERFLOW);
    struct _stat64i32 r {};
    r.st_dev = static_cast<uint32_t>(st.st_dev);
    r.st_ino = static_cast<uint16_t>(st.st_ino);
    r.st_mode = static_cast<uint16_t>(st.st_mode);
    r.st_nlink = static_cast<int16_t>(st.st_nlink > SHRT_MAX ? SHRT_MAX : st.st_nlink);
    r.st_uid = static_cast<int16_t>(st.st_uid);
    r.st_gid = static_cast<int16_t>(st.st_gid);
    r.st_rdev = static_cast<uint32_t>(st.st_rdev);
    r.st_size = static_cast<int32_t>(st.st_size);
    r.st_atim.tv_sec = st.st_atim.tv_sec;
    r.st_mtim.tv_sec = st.st_mtim.tv_sec;
    r.st_ctim.tv_sec = st.st_ctim.tv_sec;
    *out = r;
    return 0;
}

// The record is written only on success; a size beyond 32 bits is EOVERFLOW,
// never a wrapped value.
int stat_file(const std::optional<std::string> &path, struct _stat64i32 *out) {
    if (!path || out == nullptr) return fail_errno(-1, EINVAL);
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0) return fail_errno(-1, msvcrt_errno(errno));
    return stat_record(st, out);
}

int change_folder(const std::optional<std::string> &path) {
    if (!path) return fail_errno(-1, EINVAL);
    if (::chdir(path->c_str()) != 0) return fail_errno(-1, msvcrt_errno(errno));
    return 0;
}

}  // namespace

FILE *fopen(const char *path, const char *mode) {
    return open_stream(acp_to_utf8(path), acp_to_utf8(mode), nullptr, false);
}

FILE *_wfopen(const WCHAR *path, const WCHAR *mode) {
    return open_stream(wide_to_utf8(path), wide_to_utf8(mode), nullptr, false);
}

FILE *freopen(const char *path, const char *mode, FILE *stream) {
    return open_stream(acp_to_utf8(path), acp_to_utf8(mode), stream, true);
}

FILE *_wfreopen(const WCHAR *path, const WCHAR *mode, FILE *stream) {
    return open_stream(wide_to_utf8(path), wide_to_utf8(mode), stream, true);
}

int remove(const char *path) {
    return remove_file(acp_to_utf8(path));
}

int _wremove(const WCHAR *path) {
    return remove_file(wide_to_utf8(path));
}

int rename(const char *old_path, const char *new_path) {
    return rename_file(acp_to_utf8(old_path), acp_to_utf8(new_path));
}

int _wrename(const WCHAR *old_path, const WCHAR *new_path) {
    return rename_file(wide_to_utf8(old_path), wide_to_utf8(new_path));
}

int _stat64i32(const char *path, struct _stat64i32 *out) {
    return stat_file(acp_to_utf8(path), out);
}

int _wstat64i32(const WCHAR *path, struct _stat64i32 *out) {
    return stat_file(wide_to_utf8(path), out);
}

int _chdir(const char *path) {
    return change_folder(acp_to_utf8(path));
}

int _wchdir(const WCHAR *path) {
    return change_folder(wide_to_utf8(path));
}

int _fstat64i32(int fd, struct _stat64i32 *out) {
    if (out == nullptr) return fail_errno(-1, EINVAL);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail_errno(-1, msvcrt_errno(errno));
    return stat_record(st, out);
}

}  // namespace mbkit::win::posix
