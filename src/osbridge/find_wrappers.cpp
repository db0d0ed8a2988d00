// Folder listings: the wide routines fill a local wide find record, which is
// mapped into the caller's record.
#include "osbridge/record_mappings.h"
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::WideStringHolder;

namespace {

// True when the record was wanted and its name did not fit (last error set).
bool name_did_not_fit(const WIN32_FIND_DATAW &wide, LPWIN32_FIND_DATAA narrow, bool found) {
    if (narrow == nullptr) return false;
    const DWORD error = win::GetLastError();
    const bool fits = osbridge::find_record_back(wide, *narrow);
    win::SetLastError(found && !fits ? ERROR_INSUFFICIENT_BUFFER : error);
    return found && !fits;
}

}  // namespace

// A name that does not fit the caller's 260 bytes fails the call (the find
// handle is closed again) rather than listing a file under an empty name.
extern "C" MBKIT_API HANDLE u8FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
    if (!frame::utf8_mode()) return win::FindFirstFileA(pattern, data);
    WideStringHolder wide_pattern;
    WIN32_FIND_DATAW wide{};
    HANDLE find =
        win::FindFirstFileW(copy_or_null(wide_pattern, pattern), data != nullptr ? &wide : nullptr);
    if (!name_did_not_fit(wide, data, find != INVALID_HANDLE_VALUE)) return find;
    win::FindClose(find);
    win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return INVALID_HANDLE_VALUE;
}

extern "C" MBKIT_API BOOL u8FindNextFile(HANDLE find, LPWIN32_FIND_DATAA data) {
    if (!frame::utf8_mode()) return win::FindNextFileA(find, data);
    WIN32_FIND_DATAW wide{};
    const BOOL found = win::FindNextFileW(find, data != nullptr ? &wide : nullptr);
    return name_did_not_fit(wide, data, found != FALSE) ? FALSE : found;
}
