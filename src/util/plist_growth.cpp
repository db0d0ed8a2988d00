// Growth, storing, insertion and removal in the pointer list's item array.
#include "util/plist_growth.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace mbkit::plist {

int resize(::plist &list, int new_capacity) {
    new_capacity = std::min(new_capacity, kMaxSlots);
    // A list already at kMaxSlots ends here, because the clamped size no longer exceeds its
    // capacity. The clamp also keeps the new capacity within the 16-bit field.
    if (new_capacity <= list.capacity) return kNoMemory;
    void *grown = std::realloc(list.items, sizeof(void *) * static_cast<size_t>(new_capacity));
    // A failed realloc leaves the old array valid, so the record is changed only after this check.
    if (grown == nullptr) return kNoMemory;
    list.items = static_cast<void **>(grown);
    std::fill(list.items + list.capacity, list.items + new_capacity, nullptr);
    list.capacity = static_cast<int16_t>(new_capacity);
    return 0;
}

int grow_for_append(::plist &list) {
    if (list.count < list.capacity) return 0;
    // A full list of 10 slots grows to 10 + 2 + 5 = 17.
    return resize(list, list.capacity + list.capacity / 5 + 5);
}

int grow_for_index(::plist &list, int index) {
    if (index < list.capacity) return 0;
    // For capacity 10 and index 25 the step is 10, giving 35 slots; for capacity 1000 it is held
    // at 100 instead of 200.
    const int step = std::clamp(list.capacity / 5, 10, 100);
    return resize(list, index + step);
}

int append(::plist &list, void *item) {
    if (int rc = grow_for_append(list); rc != 0) return rc;
    list.items[list.count] = item;
    list.cursor = list.count;
    ++list.count;
    return 0;
}

int put(::plist &list, int index, void *item) {
    if (index < 0 || index >= kMaxSlots) return kBadIndex;
    if (int rc = grow_for_index(list, index); rc != 0) return rc;
    list.items[index] = item;
    list.cursor = static_cast<int16_t>(index);
    // Storing at index 5 in a list of 2 makes count 6, and slots 2 to 4 become null items.
    if (index >= list.count) list.count = static_cast<int16_t>(index + 1);
    return 0;
}

int insert_at(::plist &list, int index, void *item) {
    if (index < 0) return kBadIndex;
    if (index >= list.count) return put(list, index, item);
    if (list.count == list.capacity) {
        if (list.capacity >= kMaxSlots) return kNoMemory;
        // Asking for the slot just past the end forces growth, since the array is full.
        if (int rc = grow_for_index(list, list.capacity); rc != 0) return rc;
    }
    void **slot = list.items + index;
    std::memmove(slot + 1, slot, sizeof(void *) * static_cast<size_t>(list.count - index));
    *slot = item;
    list.cursor = static_cast<int16_t>(index);
    ++list.count;
    return 0;
}

void *remove_at(::plist &list, int index) {
    void *item = list.items[index];
    --list.count;
    list.cursor = static_cast<int16_t>(index - 1);
    void **slot = list.items + index;
    // count is already reduced: removing index 1 of 5 moves the 4 - 1 = 3 pointers behind it, and
    // the vacated slot 4 is then nulled.
    std::memmove(slot, slot + 1, sizeof(void *) * static_cast<size_t>(list.count - index));
    list.items[list.count] = nullptr;
    return item;
}

}  // namespace mbkit::plist
