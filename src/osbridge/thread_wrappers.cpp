// Critical sections and thread-local storage slots, passed straight
// through. A null record is ignored; a null `out` of osTlsAlloc stores nothing.
#include "frame/winsvc.h"
#include "mbkit/osthread.h"

using namespace mbkit;

extern "C" MBKIT_API void osInitializeCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs != nullptr) win::InitializeCriticalSection(cs);
}

extern "C" MBKIT_API void osEnterCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs != nullptr) win::EnterCriticalSection(cs);
}

extern "C" MBKIT_API void osLeaveCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs != nullptr) win::LeaveCriticalSection(cs);
}

extern "C" MBKIT_API void osDeleteCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs != nullptr) win::DeleteCriticalSection(cs);
}

// A full table's TLS_OUT_OF_INDEXES (all bits set) is stored and returned
// like any other index: -1.
extern "C" MBKIT_API int osTlsAlloc(int *out) {
    const int index = static_cast<int>(win::TlsAlloc());
    if (out != nullptr) *out = index;
    return index;
}

extern "C" MBKIT_API void *osTlsGetValue(int index) {
    return win::TlsGetValue(static_cast<DWORD>(index));
}

extern "C" MBKIT_API int osTlsSetValue(int index, void *value) {
    return win::TlsSetValue(static_cast<DWORD>(index), value);
}

extern "C" MBKIT_API int osTlsFree(int index) {
    return win::TlsFree(static_cast<DWORD>(index));
}
