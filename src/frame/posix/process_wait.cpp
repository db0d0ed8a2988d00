// Waiting for children and reading their exit codes.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "frame/posix/posix_layer.h"
#include "frame/posix/process_objects.h"

namespace mbkit::win::posix {

namespace {

std::mutex g_orphans_mutex;
std::vector<pid_t> *g_orphans = new std::vector<pid_t>;  // never destroyed

// A child's status as a Windows exit code: its exit status, or 128 plus the
// number of the signal that ended it (as shells report it).
DWORD exit_code_of(int status) {
    if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<DWORD>(WTERMSIG(status));
    return 1;
}

// Whether the child has exited, without reaping it (waits when blocking).
bool has_exited(pid_t pid, bool blocking) {
    siginfo_t info{};
    int options = WEXITED | WNOWAIT | (blocking ? 0 : WNOHANG);
    while (waitid(P_PID, static_cast<id_t>(pid), &info, options) != 0) {
        if (errno != EINTR) return true;  // ECHILD: someone reaped it already
    }
    return info.si_pid == pid;
}

void sleep_ms(long ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
}

}  // namespace

bool ProcessObject::reap_locked(int options) {
    if (exited_) return true;
    int status = 0;
    pid_t r = waitpid(pid_, &status, options);
    if (r == pid_) {
        exited_ = true;
        exit_code_ = exit_code_of(status);
    } else if (r < 0 && errno == ECHILD) {
        // Reaped outside the layer: the exit code is lost.
        exited_ = true;
        exit_code_ = 1;
    }
    return exited_;
}

bool ProcessObject::poll(DWORD &exit_code) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!reap_locked(WNOHANG)) return false;
    exit_code = exit_code_;
    return true;
}

bool ProcessObject::wait(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        has_exited(pid_, true);
    } else {
        // Poll, sleeping a little longer each time, until the deadline.
        timespec start{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        long step = 1;
        while (!has_exited(pid_, false)) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            long elapsed =
                (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
            if (elapsed >= static_cast<long>(milliseconds)) break;
            sleep_ms(std::min(step, static_cast<long>(milliseconds) - elapsed));
            step = std::min(step * 2, 20L);
        }
    }
    DWORD ignored = 0;
    return poll(ignored);
}

ProcessObject::~ProcessObject() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (reap_locked(WNOHANG)) return;
    std::lock_guard<std::mutex> orphans(g_orphans_mutex);
    try {
        g_orphans->push_back(pid_);
    } catch (...) {
        // Out of memory: the child stays a zombie until the process ends.
    }
}

void reap_orphans() {
    std::lock_guard<std::mutex> lock(g_orphans_mutex);
    auto &v = *g_orphans;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](pid_t pid) {
                               int status;
                               pid_t r = waitpid(pid, &status, WNOHANG);
                               return r == pid || (r < 0 && errno == ECHILD);
                           }),
            v.end());
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    reap_orphans();
    auto process = handle_get_as<ProcessObject>(handle, HandleKind::Process);
    if (!process) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return process->wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exit_code) {
    reap_orphans();
    auto process = handle_get_as<ProcessObject>(handle, HandleKind::Process);
    if (!process) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (exit_code == nullptr) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD code = 0;
    *exit_code = process->poll(code) ? code : STILL_ACTIVE;
    return TRUE;
}

}  // namespace mbkit::win::posix
