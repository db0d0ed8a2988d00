// Device contexts and object descriptions.
#include <algorithm>
#include <cstring>

#include "osbridge/record_mappings.h"
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::WideStringHolder;

// The device-mode record is not passed while utf8 mode is on.
extern "C" MBKIT_API HDC u8CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port,
                                    const DEVMODEA *mode) {
    if (!frame::utf8_mode()) return win::CreateDCA(driver, device, port, mode);
    WideStringHolder wide_driver, wide_device, wide_port;
    return win::CreateDCW(copy_or_null(wide_driver, driver), copy_or_null(wide_device, device),
                          copy_or_null(wide_port, port), nullptr);
}

// A font asked with the narrow description's size (60) is asked with the
// wide one's (92) and mapped back; the result is the wide routine's, so 92.
// Every other object's description arrives as the routine stored it.
extern "C" MBKIT_API int u8GetObject(HANDLE object, int size, LPVOID buffer) {
    if (!frame::utf8_mode()) return win::GetObjectA(object, size, buffer);
    if (buffer == nullptr || size < 0) return win::GetObjectW(object, size, nullptr);
    const int wide_size = size == static_cast<int>(sizeof(LOGFONTA)) ? sizeof(LOGFONTW) : size;
    void *block = win::heap_calloc(static_cast<std::size_t>(wide_size) + 1, 1);
    if (block == nullptr) return osbridge::out_of_memory(0);
    const int result = win::GetObjectW(object, wide_size, block);
    bool fits = true;
    const DWORD error = win::GetLastError();
    if (wide_size == static_cast<int>(sizeof(LOGFONTW))) {
        fits = osbridge::font_record_back(*static_cast<LOGFONTW *>(block),
                                          *static_cast<LOGFONTA *>(buffer));
    } else if (result > 0) {
        std::memcpy(buffer, block, static_cast<std::size_t>(std::min(result, size)));
    }
    win::heap_free(block);
    if (result != 0 && !fits) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    win::SetLastError(error);
    return result;
}
