// Lists of names: each name NUL-terminated, the list closed by an empty name
// ("a\0b\0\0"). They convert whole, every name and the closing empty name.
#pragma once

#include <cstddef>

#include "mbkit/wintypes.h"

namespace mbkit::osbridge {

// Bytes of a caller's UTF-8 list, its closing empty name included.
std::size_t utf8_list_bytes(const char *list);

// A caller's UTF-8 list as a UTF-16 list in a heap block of its own (from
// the seam's heap), closed by an empty name.
class WideList {
  public:
    WideList() = default;
    ~WideList();
    WideList(const WideList &) = delete;
    WideList &operator=(const WideList &) = delete;

    // Null stays null; a block that cannot be had gives the empty list.
    const WCHAR *convert(const char *list);

  private:
    static constexpr WCHAR kEmptyList[2] = {0, 0};
    WCHAR *units_ = nullptr;
};

// The UTF-8 size of a wide list, closing empty name included, reading no
// more than limit units (a list not closed within them is closed after them).
int utf8_list_size(const WCHAR *list, std::size_t limit);

// Converts a wide list (limit as above) into out, closed within bound bytes.
// Returns the bytes written; 0 when it does not fit, and then out holds the
// empty list as far as bound allows.
int list_back(const WCHAR *list, std::size_t limit, char *out, int bound);

}  // namespace mbkit::osbridge
