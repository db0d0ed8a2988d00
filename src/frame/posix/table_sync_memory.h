// POSIX table of the sync-and-memory family (sync_memory_error.cpp,
// tls_slots.cpp).
#pragma once

#include <cstdlib>

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

void InitializeCriticalSection(LPCRITICAL_SECTION cs);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);
DWORD TlsAlloc();
LPVOID TlsGetValue(DWORD index);
BOOL TlsSetValue(DWORD index, LPVOID value);
BOOL TlsFree(DWORD index);
void *heap_malloc(std::size_t bytes);
void *heap_calloc(std::size_t count, std::size_t size);
void heap_free(void *block);
HLOCAL LocalAlloc(UINT flags, std::size_t bytes);
HLOCAL LocalFree(HLOCAL block);
void SetLastError(DWORD error);
DWORD GetLastError();

inline constexpr SyncMemoryFamily kSyncMemory = {
    .InitializeCriticalSection = InitializeCriticalSection,
    .EnterCriticalSection = EnterCriticalSection,
    .LeaveCriticalSection = LeaveCriticalSection,
    .DeleteCriticalSection = DeleteCriticalSection,
    .TlsAlloc = TlsAlloc,
    .TlsGetValue = TlsGetValue,
    .TlsSetValue = TlsSetValue,
    .TlsFree = TlsFree,
    .malloc = heap_malloc,
    .calloc = heap_calloc,
    .free = heap_free,
    .LocalAlloc = LocalAlloc,
    .LocalFree = LocalFree,
    .SetLastError = SetLastError,
    .GetLastError = GetLastError,
};

}  // namespace mbkit::win::posix
