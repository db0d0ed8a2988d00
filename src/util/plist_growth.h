// Storage rules of the pointer list: how the item array grows.
//
// The list's counters are 16-bit signed, so a list holds at most kMaxSlots
// slots; growth that would pass it is clamped, and growth that cannot make
// room at all fails like an allocation failure.
#pragma once

#include "mbkit/plist.h"

namespace mbkit::plist {

inline constexpr int kMaxSlots = 32767;
inline constexpr int kDefaultCapacity = 10;

// Result codes (negative) of the list operations.
inline constexpr int kNoItem = -1;
inline constexpr int kNullList = -2;
inline constexpr int kNoMemory = -3;
inline constexpr int kDuplicate = -4;
inline constexpr int kBadIndex = -5;

// Reallocates the item array to new_capacity slots and nulls the new ones.
// Returns 0, or kNoMemory with the list unchanged.
int resize(::plist &list, int new_capacity);

// Makes room for one more item at slot count: capacity grows by
// capacity / 5 + 5 when full. 0 or kNoMemory.
int grow_for_append(::plist &list);

// Makes slot index exist: when index >= capacity the capacity becomes
// index + clamp(capacity / 5, 10, 100). 0 or kNoMemory.
int grow_for_index(::plist &list, int index);

// Stores item at slot count after grow_for_append; cursor on it.
int append(::plist &list, void *item);

// Stores item at index (growing as needed); cursor = index; count covers it.
int put(::plist &list, int index, void *item);

// Inserts item at index, shifting later items up; cursor = index.
int insert_at(::plist &list, int index, void *item);

// Removes the item at index (0 <= index < count), shifting later items
// down; cursor = index - 1. Returns the removed item.
void *remove_at(::plist &list, int index);

}  // namespace mbkit::plist
