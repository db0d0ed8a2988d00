// Seam family: critical sections, thread-local storage slots, the heap and
// local memory blocks, and the per-thread last error. Included through
// frame/winsvc.h.
#pragma once

#include <cstddef>

#include "mbkit/wintypes.h"

namespace mbkit::win {

struct SyncMemoryFamily {
    void (*InitializeCriticalSection)(LPCRITICAL_SECTION);
    void (*EnterCriticalSection)(LPCRITICAL_SECTION);
    void (*LeaveCriticalSection)(LPCRITICAL_SECTION);
    void (*DeleteCriticalSection)(LPCRITICAL_SECTION);

    DWORD (*TlsAlloc)();
    LPVOID (*TlsGetValue)(DWORD index);
    BOOL (*TlsSetValue)(DWORD index, LPVOID value);
    BOOL (*TlsFree)(DWORD index);

    // The runtime heap, for temporaries the library frees itself (so tests
    // can fail the Nth allocation).
    void *(*malloc)(std::size_t bytes);
    void *(*calloc)(std::size_t count, std::size_t size);
    void (*free)(void *block);

    HLOCAL (*LocalAlloc)(UINT flags, std::size_t bytes);
    HLOCAL (*LocalFree)(HLOCAL block);

    void (*SetLastError)(DWORD);
    DWORD (*GetLastError)();
};

inline SyncMemoryFamily &sync_memory_family();

inline void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    sync_memory_family().InitializeCriticalSection(cs);
}
inline void EnterCriticalSection(LPCRITICAL_SECTION cs) {
    sync_memory_family().EnterCriticalSection(cs);
}
inline void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
    sync_memory_family().LeaveCriticalSection(cs);
}
inline void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    sync_memory_family().DeleteCriticalSection(cs);
}
inline DWORD TlsAlloc() {
    return sync_memory_family().TlsAlloc();
}
inline LPVOID TlsGetValue(DWORD index) {
    return sync_memory_family().TlsGetValue(index);
}
inline BOOL TlsSetValue(DWORD index, LPVOID value) {
    return sync_memory_family().TlsSetValue(index, value);
}
inline BOOL TlsFree(DWORD index) {
    return sync_memory_family().TlsFree(index);
}
inline void *heap_alloc(std::size_t bytes) {
    return sync_memory_family().malloc(bytes);
}
inline void *heap_calloc(std::size_t count, std::size_t size) {
    return sync_memory_family().calloc(count, size);
}
inline void heap_free(void *block) {
    sync_memory_family().free(block);
}
inline HLOCAL LocalAlloc(UINT flags, std::size_t bytes) {
    return sync_memory_family().LocalAlloc(flags, bytes);
}
inline HLOCAL LocalFree(HLOCAL block) {
    return sync_memory_family().LocalFree(block);
}
inline void SetLastError(DWORD e) {
    sync_memory_family().SetLastError(e);
}
inline DWORD GetLastError() {
    return sync_memory_family().GetLastError();
}

}  // namespace mbkit::win
