// Blocks from malloc owned by a unique_ptr, for buffers whose allocation may
// fail and is checked where it happens (no exception is thrown).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace mbkit::frame {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};

using HeapChars = std::unique_ptr<char, FreeDeleter>;

// n bytes (at least one), or null when memory runs out.
inline HeapChars allocate_chars(std::size_t n) {
    return HeapChars(static_cast<char *>(std::malloc(n ? n : 1)));
}

}  // namespace mbkit::frame
