// Pointer list: navigation by cursor and replacement of items in place.
//
// Navigation on an empty list gives null (0); moving past either end of a
// non-empty list gives kNoItem and leaves the cursor where it was.
#include "mbkit/plist.h"
#include "util/plist_growth.h"

using namespace mbkit::plist;

namespace {

intptr_t code(int rc) {
    return static_cast<intptr_t>(rc);
}

intptr_t item_at(const plist &list, int index) {
    return reinterpret_cast<intptr_t>(list.items[index]);
}

bool in_range(const plist &list, int index) {
    return index >= 0 && index < list.count;
}

// The cursor stays inside 0..count - 1 while the list has items; this keeps
// a step backwards inside them even if a caller edited the record.
int clamp_index(const plist &list, int index) {
    return index < list.count ? index : list.count - 1;
}

// Moves the cursor to index and returns that item.
intptr_t move_to(plist &list, int index) {
    list.cursor = static_cast<int16_t>(index);
    return item_at(list, index);
}

}  // namespace

extern "C" MBKIT_API intptr_t plistcurrent(const plist *list) {
    if (list == nullptr) return code(kNullList);
    return in_range(*list, list->cursor) ? item_at(*list, list->cursor) : 0;
}

extern "C" MBKIT_API intptr_t plistget(plist *list, int index) {
    if (list == nullptr) return code(kNullList);
    return in_range(*list, index) ? move_to(*list, index) : code(kBadIndex);
}

extern "C" MBKIT_API intptr_t plistfirst(plist *list) {
    if (list == nullptr) return code(kNullList);
    return list->count == 0 ? 0 : move_to(*list, 0);
}

extern "C" MBKIT_API intptr_t plistlast(plist *list) {
    if (list == nullptr) return code(kNullList);
    return list->count == 0 ? 0 : move_to(*list, list->count - 1);
}

extern "C" MBKIT_API intptr_t plistnext(plist *list) {
    if (list == nullptr) return code(kNullList);
    if (list->count == 0) return 0;
    if (list->cursor >= list->count - 1) return code(kNoItem);
    return move_to(*list, list->cursor + 1);
}

extern "C" MBKIT_API intptr_t plistprev(plist *list) {
    if (list == nullptr) return code(kNullList);
    if (list->count == 0) return 0;
    if (list->cursor <= 0) return code(kNoItem);
    return move_to(*list, clamp_index(*list, list->cursor - 1));
}

extern "C" MBKIT_API int plistseek(plist *list, int index) {
    if (list == nullptr) return kNullList;
    if (!in_range(*list, index)) return kBadIndex;
    list->cursor = static_cast<int16_t>(index);
    return 0;
}

extern "C" MBKIT_API int plistsetcurrent(plist *list, void *item) {
    if (list == nullptr) return kNullList;
    if (!in_range(*list, list->cursor)) return kNoItem;
    list->items[list->cursor] = item;
    return 0;
}

extern "C" MBKIT_API int plistsetat(plist *list, int index, void *item) {
    if (list == nullptr) return kNullList;
    if (!in_range(*list, index)) return kBadIndex;
    list->items[index] = item;
    list->cursor = static_cast<int16_t>(index);
    return 0;
}

extern "C" MBKIT_API int plistsetfirst(plist *list, void *item) {
    if (list == nullptr) return kNullList;
    return put(*list, 0, item);
}

extern "C" MBKIT_API int plistsetlast(plist *list, void *item) {
    if (list == nullptr) return kNullList;
    return put(*list, list->count == 0 ? 0 : list->count - 1, item);
}

extern "C" MBKIT_API int plistsetnext(plist *list, void *item) {
    if (list == nullptr) return kNullList;
    if (list->cursor >= list->count - 1) return kNoItem;
    list->cursor = static_cast<int16_t>(list->cursor < 0 ? 0 : list->cursor + 1);
    list->items[list->cursor] = item;
    return 0;
}

extern "C" MBKIT_API int plistsetprev(plist *list, void *item) {
    if (list == nullptr) return kNullList;
    if (list->count == 0 || list->cursor <= 0) return kNoItem;
    list->cursor = static_cast<int16_t>(clamp_index(*list, list->cursor - 1));
    list->items[list->cursor] = item;
    return 0;
}
