// The result every conversion path gives, and the room its output may need.
#pragma once

#include <cstddef>

namespace mbkit::codeset {

struct Converted {
    std::size_t written;  // bytes before the terminator
    bool complete;        // all of src was converted
};

// Room for text of n bytes once converted by any path of the engine,
// terminator included: the largest growth is Shift_JIS into ISO-2022-JP,
// 4.5 n + 5.
constexpr std::size_t converted_room(std::size_t n) {
    return 5 * n + 8;
}

}  // namespace mbkit::codeset
