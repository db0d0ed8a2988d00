#include "atomic_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace mbkit::tool {

namespace {

// The temporary file in progress, removed when the tool is interrupted.
// Only async-signal-safe calls touch it from the handler.
char g_pending[4096];

// Putting the default action back before raising the signal again lets the process end by that
// signal, so its parent sees an interruption and not a normal exit.
extern "C" void remove_pending_and_reraise(int sig) {
    if (g_pending[0] != '\0') unlink(g_pending);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void set_pending(const std::string &path) {
    static bool installed = false;
    if (path.size() >= sizeof g_pending) return;
    std::memcpy(g_pending, path.c_str(), path.size() + 1);
    if (installed) return;
    installed = true;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, remove_pending_and_reraise);
}

void clear_pending() {
    g_pending[0] = '\0';
}

// The directory part of path ("." for a bare name) and its last component.
std::string directory_of(const std::string &path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // A file directly under the root, such as "/x", has its slash at index 0, where substr would
    // give an empty directory.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string &path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link at path points to, so that the link survives.
std::string resolve_target(const std::string &path) {
    char *real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string resolved = real;
    std::free(real);
    return resolved;
}

mode_t new_file_mode() {
    // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0666 & ~022 = 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicOutput::~AtomicOutput() {
    discard();
}

bool AtomicOutput::open(const std::string &path) {
    struct stat st {};
    bool exists = stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // The user must be able to write the target itself, as a shell
    // redirection would; that the folder is writable does not suffice.
    if (exists && access(path.c_str(), W_OK) != 0) return false;
    if (exists && !S_ISREG(st.st_mode)) {
        stream_ = std::fopen(path.c_str(), "wb");
        return stream_ != nullptr;
    }
    target_ = exists ? resolve_target(path) : path;
    std::string pattern = directory_of(target_) + "/." + base_of(target_) + ".mbkit-XXXXXX";
    // The interrupting signals wait while the file is made and its name
    // recorded, so that a signal arriving in between still removes it.
    sigset_t interrupting, previous;
    sigemptyset(&interrupting);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupting, sig);
    sigprocmask(SIG_BLOCK, &interrupting, &previous);
    int fd = mkstemp(pattern.data());
    if (fd >= 0) {
        temporary_ = pattern;
        set_pending(temporary_);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0) return false;
    if (exists) {
        (void)!fchown(fd, st.st_uid, st.st_gid);  // kept where the user may
        fchmod(fd, st.st_mode & 07777);
    } else {
        fchmod(fd, new_file_mode());
    }
    stream_ = fdopen(fd, "wb");
    if (stream_ == nullptr) {
        int saved = errno;
        close(fd);
        discard();
        errno = saved;
        return false;
    }
    return true;
}

bool AtomicOutput::commit() {
    if (stream_ == nullptr) return false;
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
    int saved = errno;
    // The stream is closed even after a failed flush, and an error from closing counts only if
    // nothing failed earlier, so errno reports the first cause.
    if (std::fclose(stream_) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    stream_ = nullptr;
    if (ok && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (ok) {
        temporary_.clear();
        clear_pending();
        return true;
    }
    discard();
    errno = saved;
    return false;
}

void AtomicOutput::discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
        clear_pending();
    }
}

}  // namespace mbkit::tool
