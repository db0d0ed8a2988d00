// u8GetProfileString: a value, or the list of sections or keys when the
// section or the key is null.
#include "osbridge/name_lists.h"
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::WideBuffer;
using osbridge::WideStringHolder;

// A text or list that does not fit the caller's bytes gives 0 with
// ERROR_INSUFFICIENT_BUFFER and an empty text (or list) in the buffer.
extern "C" MBKIT_API DWORD u8GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback,
                                              LPSTR buffer, DWORD size) {
    if (!frame::utf8_mode()) return win::GetProfileStringA(section, key, fallback, buffer, size);
    WideStringHolder wide_section, wide_key, wide_fallback;
    WideBuffer wide(size, size != 0);
    if (wide.failed()) return osbridge::out_of_memory<DWORD>(0);
    const DWORD units =
        win::GetProfileStringW(copy_or_null(wide_section, section), copy_or_null(wide_key, key),
                               copy_or_null(wide_fallback, fallback), wide.get(), size);
    if (wide.get() == nullptr || buffer == nullptr) return units;
    const int bound = osbridge::bound_of(size);
    bool fits;
    if (section == nullptr || key == nullptr)
        fits = osbridge::list_back(wide.get(), size, buffer, bound) != 0;
    else
        fits = osbridge::utf16ToUtf8(wide.get(), buffer, bound) != 0;
    if (fits) return units;
    win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
}
