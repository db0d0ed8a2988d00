// Text results of the wrappers: the zero-filled UTF-16 buffer a wide routine
// writes into, and the conversion of what it wrote into the caller's buffer.
#pragma once

#include <climits>
#include <cstddef>

#include "frame/winsvc.h"

namespace mbkit::osbridge {

// A zero-filled buffer of `units` UTF-16 units from the seam's heap, freed
// with the object. One further zero unit stays behind the units the routine
// is told of, so whatever it stores reads as terminated. `units` of 0 with
// `wanted` false gives no buffer at all (null), as the rows of a size query
// pass none.
class WideBuffer {
  public:
    explicit WideBuffer(std::size_t units, bool wanted = true);
    ~WideBuffer() { win::heap_free(units_); }
    WideBuffer(const WideBuffer &) = delete;
    WideBuffer &operator=(const WideBuffer &) = delete;

    WCHAR *get() const { return units_; }
    // A buffer was wanted and could not be allocated.
    bool failed() const { return wanted_ && units_ == nullptr; }

  private:
    WCHAR *units_ = nullptr;
    bool wanted_;
};

// A caller's count as the bound of a conversion (the converter counts in int).
inline int bound_of(std::size_t count) {
    return count > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

// Converts the wide result into out (bound bytes). When the routine
// succeeded and the text does not fit, out holds an empty string and the
// result is false with last error `shortage`; when the routine failed, its
// own last error is kept whatever the conversion does. A null out stores
// nothing and counts as fitting.
bool text_back(const WCHAR *wide, char *out, int bound, bool routine_succeeded,
               DWORD shortage = ERROR_INSUFFICIENT_BUFFER);

// The last error of a wrapper that could not get a temporary: `failure`.
template <typename R>
R out_of_memory(R failure) {
    win::SetLastError(ERROR_OUTOFMEMORY);
    return failure;
}

}  // namespace mbkit::osbridge
