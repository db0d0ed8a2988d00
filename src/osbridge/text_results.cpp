// Wide result buffers and their conversion into the caller's buffers.
#include "osbridge/text_results.h"

#include "osbridge/utf16_text.h"

namespace mbkit::osbridge {

WideBuffer::WideBuffer(std::size_t units, bool wanted) : wanted_(wanted) {
    if (wanted) units_ = static_cast<WCHAR *>(win::heap_calloc(units + 1, sizeof(WCHAR)));
}

bool text_back(const WCHAR *wide, char *out, int bound, bool routine_succeeded, DWORD shortage) {
    if (out == nullptr) return true;
    if (wide == nullptr) {
        if (bound > 0) out[0] = '\0';
        return true;
    }
    const DWORD routine_error = win::GetLastError();
    const bool fits = bound > 0 ? utf16ToUtf8(wide, out, bound) != 0 : true;
    if (!routine_succeeded) {
        win::SetLastError(routine_error);
        return true;
    }
    if (fits) return true;
    win::SetLastError(shortage);
    return false;
}

}  // namespace mbkit::osbridge
