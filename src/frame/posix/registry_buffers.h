// How registry calls hand data and names to the caller's buffers, as
// Windows does it: a size query (no buffer) gets the size, a buffer too
// small gets ERROR_MORE_DATA and the size needed, and names are counted in
// units without their terminator. Every entry point runs inside
// `registry_call`, so no exception leaves the seam and fork() waits for it.
#pragma once

#include <cstring>
#include <new>
#include <string_view>

#include "frame/posix/registry_fork.h"
#include "mbkit/wintypes.h"

namespace mbkit::win::posix::reg {

template <typename Body>
LSTATUS registry_call(Body body) noexcept {
    try {
        ForkGuard hold;  // fork() waits for the whole call
        return body();
    } catch (const std::bad_alloc &) {
        return ERROR_OUTOFMEMORY;
    } catch (...) {
        return ERROR_INVALID_PARAMETER;
    }
}

// Value data for (data, size): data without size is ERROR_INVALID_PARAMETER
// and is checked by the caller before anything else.
inline LSTATUS give_data(std::string_view bytes, LPBYTE data, LPDWORD size) {
    if (size == nullptr) return ERROR_SUCCESS;
    if (bytes.size() > 0xFFFFFFFFu) return ERROR_INVALID_PARAMETER;
    const auto needed = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (needed != 0) std::memcpy(data, bytes.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

// A name into a buffer of *count units (room for the terminator included);
// on success *count holds the name's length.
template <typename Unit>
LSTATUS give_name(std::basic_string_view<Unit> name, Unit *buffer, LPDWORD count) {
    if (buffer == nullptr || count == nullptr) return ERROR_INVALID_PARAMETER;
    if (*count <= name.size()) return ERROR_MORE_DATA;
    std::memcpy(buffer, name.data(), name.size() * sizeof(Unit));
    buffer[name.size()] = 0;
    *count = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// A key's class for RegQueryInfoKey: *count always ends as the class's
// length; a buffer too small is ERROR_MORE_DATA.
template <typename Unit>
LSTATUS give_class(std::basic_string_view<Unit> text, Unit *buffer, LPDWORD count) {
    if (count == nullptr) return buffer == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    const DWORD room = *count;
    *count = static_cast<DWORD>(text.size());
    if (buffer == nullptr) return ERROR_SUCCESS;
    if (room <= text.size()) return ERROR_MORE_DATA;
    std::memcpy(buffer, text.data(), text.size() * sizeof(Unit));
    buffer[text.size()] = 0;
    return ERROR_SUCCESS;
}

inline void put(LPDWORD out, DWORD value) {
    if (out != nullptr) *out = value;
}

}  // namespace mbkit::win::posix::reg
