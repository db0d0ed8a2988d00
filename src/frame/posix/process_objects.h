// Child processes behind process handles. A child is reaped (waitpid) once,
// by whichever call first sees it exit; its exit code is kept in the object.
// The library starts no thread and installs no signal handler: a child whose
// handles were all closed while it ran is remembered and reaped by the
// layer's next WaitForSingleObject, GetExitCodeProcess or CreateProcess call.
#pragma once

#include <sys/types.h>

#include <mutex>

#include "frame/posix/handle_table.h"

namespace mbkit::win::posix {

class ProcessObject : public HandleObject {
  public:
    explicit ProcessObject(pid_t pid) : pid_(pid) {}
    ~ProcessObject() override;  // reaps now, or leaves the pid to reap later

    pid_t pid() const { return pid_; }

    // Reaps the child if it has exited; true with its exit code then.
    bool poll(DWORD &exit_code);
    // Waits until the child has exited or the timeout (ms, INFINITE) passed;
    // true when it has exited.
    bool wait(DWORD milliseconds);

  private:
    bool reap_locked(int options);

    const pid_t pid_;
    std::mutex mutex_;
    bool exited_ = false;
    DWORD exit_code_ = 0;
};

// Reaps the remembered children whose handles were closed while they ran.
void reap_orphans();

}  // namespace mbkit::win::posix
