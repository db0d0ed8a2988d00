// u8RegQueryValueEx: string values come back as UTF-8, every other type as
// the bytes stored.
//
// The wide routine is told the caller's byte count (not twice it) as the
// size of a zero-filled buffer of twice that count, so its data always reads
// as terminated. The string conversion reads no more units than the size
// says and stops at the first NUL. A UTF-8 text that does not fit the
// caller's bytes gives ERROR_MORE_DATA, and the size variable then holds a
// count with which the same call succeeds.
#include <algorithm>
#include <cstring>

#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::WideStringHolder;

namespace {

bool is_string_type(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// The caller's byte count as units of the wide buffer (twice the count in bytes).
struct ValueBuffer {
    ValueBuffer(DWORD bytes, bool wanted)
        : units(wanted ? static_cast<WCHAR *>(win::heap_calloc(std::size_t{bytes} + 1, 2))
                       : nullptr),
          capacity(std::size_t{bytes} + 1) {}
    ~ValueBuffer() { win::heap_free(units); }
    ValueBuffer(const ValueBuffer &) = delete;
    ValueBuffer &operator=(const ValueBuffer &) = delete;
    WCHAR *units;
    std::size_t capacity;
};

LONG string_back(const ValueBuffer &wide, DWORD caller_bytes, LPBYTE data, LPDWORD size) {
    // Units the routine says it stored, cut at the first NUL and always
    // followed by a zero unit of the buffer.
    const std::size_t said = std::min<std::size_t>(*size / sizeof(WCHAR), wide.capacity - 1);
    wide.units[osbridge::wide_length(wide.units, said)] = 0;
    auto *out = reinterpret_cast<char *>(data);
    if (osbridge::utf16ToUtf8(wide.units, out, osbridge::bound_of(caller_bytes)) != 0)
        return ERROR_SUCCESS;
    const int utf8_size = osbridge::utf16ToUtf8(wide.units, out, 0);
    *size = std::max<DWORD>(*size, static_cast<DWORD>(utf8_size));
    return ERROR_MORE_DATA;
}

}  // namespace

extern "C" MBKIT_API LONG u8RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type,
                                            LPBYTE data, LPDWORD size) {
    if (!frame::utf8_mode()) return win::RegQueryValueExA(key, name, reserved, type, data, size);
    WideStringHolder wide_name;
    const WCHAR *converted_name = osbridge::copy_or_null(wide_name, name);
    // Empty in its place, the name would read the key's default value.
    if (wide_name.failed()) return ERROR_OUTOFMEMORY;
    const DWORD caller_bytes = size != nullptr ? *size : 0;
    ValueBuffer wide(caller_bytes, size != nullptr);
    if (size != nullptr && wide.units == nullptr) return ERROR_OUTOFMEMORY;
    DWORD value_type = REG_NONE;
    const LONG status = win::RegQueryValueExW(key, converted_name, reserved, &value_type,
                                              reinterpret_cast<LPBYTE>(wide.units), size);
    if (type != nullptr) *type = value_type;
    if (status != ERROR_SUCCESS || size == nullptr || data == nullptr) return status;
    if (is_string_type(value_type)) return string_back(wide, caller_bytes, data, size);
    std::memcpy(data, wide.units, std::min<DWORD>(*size, caller_bytes));
    return status;
}
