// Closing the handles of the handle table: each kind has its own closing
// routine, and a value of another kind is ERROR_INVALID_HANDLE.
#include <cstdint>

#include "frame/posix/handle_table.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

BOOL close_kind(const void *handle, HandleKind kind) {
    if (handle_close(handle, kind)) return TRUE;
    win::SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

}  // namespace

// CloseHandle closes files and processes (find handles, modules and keys
// have their own routines).
BOOL CloseHandle(HANDLE handle) {
    HandleKind kind = handle_kind(handle);
    if (kind != HandleKind::File && kind != HandleKind::Process) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return close_kind(handle, kind);
}

BOOL FindClose(HANDLE find) {
    return close_kind(find, HandleKind::Find);
}

BOOL FreeLibrary(HMODULE module) {
    return close_kind(module, HandleKind::Module);
}

// Closing a predefined root key succeeds and changes nothing, as on Windows.
LSTATUS RegCloseKey(HKEY key) {
    // The predefined keys are 32-bit values sign-extended into the pointer.
    auto value = static_cast<intptr_t>(reinterpret_cast<uintptr_t>(key));
    if (value >= INT32_MIN && value <= INT32_MIN + 6) return ERROR_SUCCESS;
    return handle_close(key, HandleKind::Key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace mbkit::win::posix
