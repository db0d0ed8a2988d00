// u8QueryServiceConfig: the wide routine fills a zero-filled local block of
// the caller's size; the numbers are copied and the five texts converted
// into the caller's buffer right behind the fixed part of its record.
#include <climits>
#include <cstdint>

#include "osbridge/name_lists.h"
#include "osbridge/wrapper_common.h"

using namespace mbkit;

namespace {

struct LocalBlock {
    explicit LocalBlock(DWORD bytes) : data(win::LocalAlloc(LMEM_ZEROINIT, bytes)), size(bytes) {}
    ~LocalBlock() {
        if (data != nullptr) win::LocalFree(data);
    }
    LocalBlock(const LocalBlock &) = delete;
    LocalBlock &operator=(const LocalBlock &) = delete;

    // Units from text to the end of the block; unbounded for a text elsewhere.
    std::size_t units_left(const WCHAR *text) const {
        const auto at = reinterpret_cast<std::uintptr_t>(text);
        const auto begin = reinterpret_cast<std::uintptr_t>(data);
        if (at < begin || at >= begin + size) return static_cast<std::size_t>(-1);
        return (begin + size - at) / sizeof(WCHAR);
    }

    HLOCAL data;
    DWORD size;
};

// Places the texts one after another behind the fixed part of the record.
class TextPlacer {
  public:
    TextPlacer(LPQUERY_SERVICE_CONFIGA record, DWORD size, const LocalBlock &block)
        : base_(reinterpret_cast<char *>(record)), size_(size), block_(block) {}

    // False when the text does not fit the caller's buffer.
    bool place(const WCHAR *wide, LPSTR *field, bool list) {
        if (wide == nullptr) {
            *field = nullptr;
            return true;
        }
        const std::size_t limit = block_.units_left(wide);
        const int bytes = list ? osbridge::utf8_list_size(wide, limit) : text_size(wide, limit);
        if (bytes <= 0 || used_ + static_cast<std::size_t>(bytes) > size_) return false;
        char *at = base_ + used_;
        if (list)
            osbridge::list_back(wide, limit, at, bytes);
        else
            convert_text(wide, limit, at, bytes);
        *field = at;
        used_ += static_cast<std::size_t>(bytes);
        return true;
    }

  private:
    static int text_size(const WCHAR *wide, std::size_t limit) {
        const std::size_t units = osbridge::wide_length(wide, limit);
        if (units >= static_cast<std::size_t>(INT_MAX)) return 0;
        if (units == 0) return 1;
        return win::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(units), nullptr, 0) + 1;
    }
    static void convert_text(const WCHAR *wide, std::size_t limit, char *out, int bytes) {
        const std::size_t units = osbridge::wide_length(wide, limit);
        int n = 0;
        if (units > 0)
            n = win::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(units), out, bytes - 1);
        out[n] = '\0';
    }

    char *base_;
    std::size_t size_;
    std::size_t used_ = sizeof(QUERY_SERVICE_CONFIGA);
    const LocalBlock &block_;
};

}  // namespace

extern "C" MBKIT_API BOOL u8QueryServiceConfig(SC_HANDLE service, LPQUERY_SERVICE_CONFIGA config,
                                               DWORD size, LPDWORD needed) {
    if (!frame::utf8_mode()) return win::QueryServiceConfigA(service, config, size, needed);
    LocalBlock block(size);
    if (block.data == nullptr) return FALSE;
    auto *wide = static_cast<LPQUERY_SERVICE_CONFIGW>(block.data);
    const BOOL result = win::QueryServiceConfigW(service, wide, size, needed);
    if (!result) return FALSE;
    if (config == nullptr || size < sizeof(QUERY_SERVICE_CONFIGW)) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    config->dwServiceType = wide->dwServiceType;
    config->dwStartType = wide->dwStartType;
    config->dwErrorControl = wide->dwErrorControl;
    config->dwTagId = wide->dwTagId;
    TextPlacer texts(config, size, block);
    if (!texts.place(wide->lpBinaryPathName, &config->lpBinaryPathName, false) ||
        !texts.place(wide->lpLoadOrderGroup, &config->lpLoadOrderGroup, false) ||
        !texts.place(wide->lpDependencies, &config->lpDependencies, true) ||
        !texts.place(wide->lpServiceStartName, &config->lpServiceStartName, false) ||
        !texts.place(wide->lpDisplayName, &config->lpDisplayName, false)) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    return result;
}
