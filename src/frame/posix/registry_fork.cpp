// The registry store's hold against fork(): a count of the calls with an
// open connection, and a flag that keeps new calls waiting while a fork()
// is pending.
#include "frame/posix/registry_fork.h"

#include <pthread.h>

#include <mutex>

namespace mbkit::win::posix::reg {

namespace {

pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_idle = PTHREAD_COND_INITIALIZER;     // the last call has ended
pthread_cond_t g_resumed = PTHREAD_COND_INITIALIZER;  // the fork() is done
int g_calls = 0;
bool g_forking = false;
std::once_flag g_registered;
thread_local int t_depth = 0;  // the holds this thread has

// Waits until no call is in progress and returns holding the lock, so that
// no call starts (and no thread holds the lock) while the process is copied.
void before_fork() {
    pthread_mutex_lock(&g_lock);
    g_forking = true;
    while (g_calls > 0)
        pthread_cond_wait(&g_idle, &g_lock);
}

void parent_after_fork() {
    g_forking = false;
    pthread_cond_broadcast(&g_resumed);
    pthread_mutex_unlock(&g_lock);
}

// The child's only thread: no call in progress and nobody waiting, so the
// conditions start afresh.
void child_after_fork() {
    g_forking = false;
    g_calls = 0;
    pthread_cond_init(&g_idle, nullptr);
    pthread_cond_init(&g_resumed, nullptr);
    pthread_mutex_unlock(&g_lock);
}

// Registered on the first call (nothing happens while the library loads).
void register_handlers() {
    pthread_atfork(before_fork, parent_after_fork, child_after_fork);
}

}  // namespace

ForkGuard::ForkGuard() {
    std::call_once(g_registered, register_handlers);
    pthread_mutex_lock(&g_lock);
    // A hold inside one of the thread's own is granted at once: a pending
    // fork() waits for the outer one, which must be able to finish.
    while (g_forking && t_depth == 0)
        pthread_cond_wait(&g_resumed, &g_lock);
    ++g_calls;
    ++t_depth;
    pthread_mutex_unlock(&g_lock);
}

ForkGuard::~ForkGuard() {
    pthread_mutex_lock(&g_lock);
    --t_depth;
    if (--g_calls == 0 && g_forking) pthread_cond_signal(&g_idle);
    pthread_mutex_unlock(&g_lock);
}

}  // namespace mbkit::win::posix::reg
