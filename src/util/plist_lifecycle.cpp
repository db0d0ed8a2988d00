// Pointer list: creation, copy, clearing, destruction and the counters.
#include <cstdlib>
#include <cstring>

#include "mbkit/plist.h"
#include "util/plist_growth.h"

using namespace mbkit::plist;

namespace {

// Hands each non-null item, last to first, to fn; a negative result stops
// the walk and is returned.
int release_walk(const plist &list, plist_release_fn fn, void *user) {
    // Without a callback the items are left alone; only the list's own storage is affected by the
    // caller.
    if (fn == nullptr) return 0;
    for (int i = list.count - 1; i >= 0; --i) {
        if (list.items[i] == nullptr) continue;
        const int rc = fn(list.items[i], user);
        if (rc < 0) return rc;
    }
    return 0;
}

}  // namespace

extern "C" MBKIT_API plist *plistcreate(int initial) {
    if (initial < 0 || initial > kMaxSlots) return nullptr;
    const int capacity = initial == 0 ? kDefaultCapacity : initial;
    auto *list = static_cast<plist *>(std::calloc(1, sizeof(plist)));
    if (list == nullptr) return nullptr;
    // Zeroed slots matter beyond the start: put can raise count over slots that were never stored
    // to, and those must read as null.
    list->items = static_cast<void **>(std::calloc(static_cast<size_t>(capacity), sizeof(void *)));
    if (list->items == nullptr) {
        std::free(list);
        return nullptr;
    }
    // No item is current yet; from -1, plistnext moves to index 0 once the list has items.
    list->cursor = -1;
    list->capacity = static_cast<int16_t>(capacity);
    return list;
}

extern "C" MBKIT_API int plistdestroy(plist *list, plist_release_fn fn, void *user) {
    if (list == nullptr) return kNullList;
    // A negative callback result leaves the list allocated and still the caller's, though the
    // items above the refusing one have already been handed to fn.
    if (int rc = release_walk(*list, fn, user); rc < 0) return rc;
    std::free(list->items);
    std::free(list);
    return 0;
}

extern "C" MBKIT_API int plistclear(plist *list, plist_release_fn fn, void *user) {
    if (list == nullptr) return kNullList;
    if (int rc = release_walk(*list, fn, user); rc < 0) return rc;
    // Clearing the used slots is enough because those from count on are already null. The array
    // keeps its capacity for reuse, and the cursor keeps its old value.
    std::memset(list->items, 0, sizeof(void *) * static_cast<size_t>(list->count));
    list->count = 0;
    return 0;
}

extern "C" MBKIT_API plist *plistcopy(const plist *list, plist_copy_fn fn, void *user) {
    if (list == nullptr) return nullptr;
    plist *copy = plistcreate(list->capacity);
    if (copy == nullptr) return nullptr;
    // The record assignment below overwrites copy->items with the source's pointer. Saving the new
    // array and restoring it afterwards keeps the two lists from sharing storage.
    void **items = copy->items;
    *copy = *list;
    copy->items = items;
    if (fn == nullptr) {
        std::memcpy(items, list->items, sizeof(void *) * static_cast<size_t>(list->capacity));
    } else {
        // Unlike the release walk, this passes null items to fn as well, so the callback must
        // accept them. Slots beyond count stay null from plistcreate.
        for (int i = 0; i < list->count; ++i)
            items[i] = fn(list->items[i], user);
    }
    return copy;
}

// Serves as the release callback for items obtained from malloc; its 0 result lets the walk go on.
extern "C" MBKIT_API int plistfreeitem(void *item, void * /*user*/) {
    std::free(item);
    return 0;
}

extern "C" MBKIT_API int plistcount(const plist *list) {
    return list == nullptr ? kNullList : list->count;
}

extern "C" MBKIT_API int plistcapacity(const plist *list) {
    return list == nullptr ? kNullList : list->capacity;
}

extern "C" MBKIT_API int plistcursor(const plist *list) {
    // -1 means that no item is current, while -2 means that there is no list.
    return list == nullptr ? kNullList : list->cursor;
}
