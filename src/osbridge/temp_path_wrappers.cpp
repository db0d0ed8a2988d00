// The temporary folder and temporary file names.
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::text_back;
using osbridge::WideBuffer;
using osbridge::WideStringHolder;

// A path that does not fit the caller's buffer fails the call: an empty
// path would put the caller's files in the current folder.
extern "C" MBKIT_API DWORD u8GetTempPath(DWORD size, LPSTR buffer) {
    if (!frame::utf8_mode()) return win::GetTempPathA(size, buffer);
    WideBuffer wide(size, size != 0);
    if (wide.failed()) return osbridge::out_of_memory<DWORD>(0);
    const DWORD units = win::GetTempPathW(size, wide.get());
    if (wide.get() == nullptr) return units;
    const bool stored = units != 0 && units < size;
    return text_back(wide.get(), buffer, osbridge::bound_of(size), stored) ? units : 0;
}

// The caller's buffer holds 260 bytes. A name that does not fit gives 0 with
// ERROR_BUFFER_OVERFLOW; when the call created the file (unique number 0)
// the file is removed again, so nothing is left behind.
extern "C" MBKIT_API UINT u8GetTempFileName(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name) {
    if (!frame::utf8_mode()) return win::GetTempFileNameA(folder, prefix, unique, name);
    WideStringHolder wide_folder, wide_prefix;
    WCHAR wide[264] = {};
    const UINT result = win::GetTempFileNameW(copy_or_null(wide_folder, folder),
                                              copy_or_null(wide_prefix, prefix), unique, wide);
    wide[263] = 0;
    if (text_back(wide, name, MAX_PATH, result != 0, ERROR_BUFFER_OVERFLOW)) return result;
    if (unique == 0) {
        win::_wremove(wide);
        win::SetLastError(ERROR_BUFFER_OVERFLOW);
    }
    return 0;
}
