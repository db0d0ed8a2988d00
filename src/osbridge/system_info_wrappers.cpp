// The system's version, the computer's and the user's names, message boxes
// and debug output.
#include "osbridge/record_mappings.h"
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::WideBuffer;
using osbridge::WideStringHolder;

// A 148-byte caller record is served from the basic wide record; any other
// declared size from the extended one, whose extra fields reach the caller
// only when its declared size covers them.
extern "C" MBKIT_API BOOL u8GetVersionEx(LPOSVERSIONINFOA info) {
    if (!frame::utf8_mode()) return win::GetVersionExA(info);
    if (info == nullptr) return win::GetVersionExW(nullptr);
    OSVERSIONINFOEXW wide;
    osbridge::prepare_version_record(*info, wide);
    const BOOL result = win::GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&wide));
    const DWORD error = win::GetLastError();
    const bool fits = osbridge::version_record_back(wide, *info);
    win::SetLastError(result && !fits ? ERROR_INSUFFICIENT_BUFFER : error);
    return result && !fits ? FALSE : result;
}

// The caller's buffer is written only when the call succeeded.
extern "C" MBKIT_API BOOL u8GetComputerName(LPSTR buffer, LPDWORD size) {
    if (!frame::utf8_mode()) return win::GetComputerNameA(buffer, size);
    const DWORD caller_size = size != nullptr ? *size : 0;
    WideBuffer wide(caller_size, size != nullptr && caller_size != 0);
    if (wide.failed()) return osbridge::out_of_memory<BOOL>(FALSE);
    const BOOL result = win::GetComputerNameW(wide.get(), size);
    if (!result || wide.get() == nullptr) return result;
    return osbridge::text_back(wide.get(), buffer, osbridge::bound_of(caller_size), true) ? result
                                                                                          : FALSE;
}

// The wide buffer is converted whatever the outcome, so a failed call leaves
// an empty string. A null size pointer is ERROR_INVALID_PARAMETER.
extern "C" MBKIT_API BOOL u8GetUserName(LPSTR buffer, LPDWORD size) {
    if (!frame::utf8_mode()) return win::GetUserNameA(buffer, size);
    if (size == nullptr) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD caller_size = *size;
    const bool wanted = buffer != nullptr;
    WideBuffer wide(caller_size, wanted);
    if (wide.failed()) return osbridge::out_of_memory<BOOL>(FALSE);
    const BOOL result = win::GetUserNameW(wide.get(), size);
    if (!wanted) return result;
    return osbridge::text_back(wide.get(), buffer, osbridge::bound_of(caller_size), result != FALSE)
               ? result
               : FALSE;
}

extern "C" MBKIT_API int u8MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (!frame::utf8_mode()) return win::MessageBoxA(owner, text, caption, type);
    WideStringHolder wide_text, wide_caption;
    return win::MessageBoxW(owner, copy_or_null(wide_text, text),
                            copy_or_null(wide_caption, caption), type);
}

extern "C" MBKIT_API void u8OutputDebugString(LPCSTR text) {
    if (!frame::utf8_mode()) return win::OutputDebugStringA(text);
    WideStringHolder wide_text;
    win::OutputDebugStringW(copy_or_null(wide_text, text));
}
