// Critical sections, the heap, local memory blocks and the last error on POSIX.
#include <cstdlib>
#include <cstring>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {
thread_local DWORD t_last_error = 0;
}

// A critical section is recursive: the owning thread may enter it again.
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&cs->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
    pthread_mutex_lock(&cs->mutex);
}
void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
    pthread_mutex_unlock(&cs->mutex);
}
void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    pthread_mutex_destroy(&cs->mutex);
}

void *heap_malloc(std::size_t bytes) {
    return std::malloc(bytes);
}
void *heap_calloc(std::size_t count, std::size_t size) {
    return std::calloc(count, size);
}
void heap_free(void *block) {
    std::free(block);
}

// Local blocks are ordinary heap blocks, so POSIX callers may release them
// with free() as well as with LocalFree.
HLOCAL LocalAlloc(UINT flags, std::size_t bytes) {
    void *p = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1)
                                      : std::malloc(bytes ? bytes : 1);
    if (p == nullptr) t_last_error = ERROR_NOT_ENOUGH_MEMORY;
    return p;
}

HLOCAL LocalFree(HLOCAL block) {
    std::free(block);
    return nullptr;
}

void SetLastError(DWORD error) {
    t_last_error = error;
}
DWORD GetLastError() {
    return t_last_error;
}

}  // namespace mbkit::win::posix
