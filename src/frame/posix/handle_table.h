// The POSIX layer's typed handle table: every HANDLE, find handle, module
// and registry key the layer hands out is an entry here, so a handle of the
// wrong kind, a closed handle or a foreign value is recognised
// (ERROR_INVALID_HANDLE) instead of being dereferenced.
//
// Handle values are never 0, INVALID_HANDLE_VALUE or a predefined HKEY; a
// generation count lives in the value, so a closed value is not handed out
// again at once. Safe for concurrent use from any number of threads.
#pragma once

#include <cstdint>
#include <memory>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

enum class HandleKind : uint8_t { File = 1, Find, Module, Key, Process };

// What a handle stands for. The destructor releases the resource (closes a
// descriptor, unmaps a module), so closing a handle is dropping the object;
// a call still using the object keeps it alive until it returns.
class HandleObject {
  public:
    virtual ~HandleObject() = default;
    // The descriptor of a file handle (so it can become a child's standard
    // stream); -1 for handles without one.
    virtual int descriptor() const { return -1; }
};

// Enters obj under a new handle value; null when obj is null or the table
// cannot grow (out of memory).
void *handle_open(HandleKind kind, std::shared_ptr<HandleObject> obj);

// The object behind a live handle of that kind, else null.
std::shared_ptr<HandleObject> handle_get(const void *handle, HandleKind kind);

template <typename T>
std::shared_ptr<T> handle_get_as(const void *handle, HandleKind kind) {
    return std::static_pointer_cast<T>(handle_get(handle, kind));
}

// Removes a live handle of that kind from the table and returns its object
// (released when the last reference goes); null when the value is not such a
// handle.
std::shared_ptr<HandleObject> handle_close(const void *handle, HandleKind kind);

// The kind of a live handle, or nothing (0) for any other value.
HandleKind handle_kind(const void *handle);

// Number of live handles (tests).
std::size_t handle_count();

}  // namespace mbkit::win::posix
