// The companions exported for POSIX callers: the seam's routines under
// mbkit_ names.
#include "mbkit/companions.h"

#include "frame/winsvc.h"

extern "C" MBKIT_API DWORD mbkit_GetLastError(void) {
    return mbkit::win::GetLastError();
}

extern "C" MBKIT_API void mbkit_SetLastError(DWORD error) {
    mbkit::win::SetLastError(error);
}

extern "C" MBKIT_API BOOL mbkit_CloseHandle(HANDLE handle) {
    return mbkit::win::CloseHandle(handle);
}

extern "C" MBKIT_API BOOL mbkit_FindClose(HANDLE find) {
    return mbkit::win::FindClose(find);
}

extern "C" MBKIT_API BOOL mbkit_FreeLibrary(HMODULE module) {
    return mbkit::win::FreeLibrary(module);
}

extern "C" MBKIT_API LONG mbkit_RegCloseKey(HKEY key) {
    return mbkit::win::RegCloseKey(key);
}

extern "C" MBKIT_API HLOCAL mbkit_LocalFree(HLOCAL block) {
    return mbkit::win::LocalFree(block);
}

extern "C" MBKIT_API DWORD mbkit_WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return mbkit::win::WaitForSingleObject(handle, milliseconds);
}

extern "C" MBKIT_API BOOL mbkit_GetExitCodeProcess(HANDLE process, LPDWORD exit_code) {
    return mbkit::win::GetExitCodeProcess(process, exit_code);
}
