// Pointer list: appending, storing, inserting, removing and swapping items.
#include "mbkit/plist.h"
#include "util/plist_growth.h"

using namespace mbkit::plist;

namespace {

// Widens a result code to the type that item-returning functions use; the sign survives, so
// kNoItem comes back as -1.
intptr_t code(int rc) {
    return static_cast<intptr_t>(rc);
}

// Where an item goes in sorted insertion: before the first item the new one
// sorts before, or count when there is none.
int sorted_slot(const plist &list, void *item, plist_order_fn fn, void *user) {
    for (int i = 0; i < list.count; ++i) {
        void *other = list.items[i];
        // With a callback, only a result of exactly -1 puts the new item before the other; without
        // one, ascending pointer values decide. Equal items are passed over, so inserting 20 into
        // 10, 20, 30 gives slot 2, behind the stored 20.
        const bool before =
            fn != nullptr ? fn(item, other, user) == -1
                          : reinterpret_cast<intptr_t>(other) > reinterpret_cast<intptr_t>(item);
        if (before) return i;
    }
    return list.count;
}

}  // namespace

extern "C" MBKIT_API int plistappend(plist *list, void *item) {
    if (list == nullptr) return kNullList;
    return append(*list, item);
}

extern "C" MBKIT_API int plistpush(plist *list, void *item) {
    return plistappend(list, item);
}

extern "C" MBKIT_API int plistput(plist *list, int index, void *item) {
    if (list == nullptr) return kNullList;
    return put(*list, index, item);
}

extern "C" MBKIT_API int plistinsertat(plist *list, int index, void *item) {
    if (list == nullptr) return kNullList;
    // An index at or beyond count shifts nothing: the item is stored there and the slots skipped
    // on the way count as null items.
    return insert_at(*list, index, item);
}

extern "C" MBKIT_API int plistinsertsorted(plist *list, void *item, plist_order_fn fn, void *user) {
    if (list == nullptr) return kNullList;
    const int slot = sorted_slot(*list, item, fn, user);
    return slot < list->count ? insert_at(*list, slot, item) : append(*list, item);
}

extern "C" MBKIT_API int plistappendunique(plist *list, void *item, plist_key_fn fn) {
    if (list == nullptr) return kNullList;
    // plistmissing answers 0 when it finds a match, so 0 here means the item is already present.
    // Without fn, only the same pointer is a duplicate.
    if (plistmissing(list, item, fn, nullptr) == 0) return kDuplicate;
    return append(*list, item);
}

extern "C" MBKIT_API intptr_t plistremoveat(plist *list, int index) {
    if (list == nullptr) return code(kNullList);
    if (index < 0 || index >= list->count) return code(kBadIndex);
    return reinterpret_cast<intptr_t>(remove_at(*list, index));
}

extern "C" MBKIT_API intptr_t plistremovematch(plist *list, void *key, plist_match_fn fn,
                                               void *user) {
    if (list == nullptr) return code(kNullList);
    for (int i = 0; i < list->count; ++i) {
        void *item = list->items[i];
        // Without a callback the item is compared with user, not with key.
        const bool match = fn != nullptr ? fn(item, key, user) == 0 : item == user;
        if (match) return reinterpret_cast<intptr_t>(remove_at(*list, i));
    }
    return code(kNoItem);
}

extern "C" MBKIT_API intptr_t plistpop(plist *list) {
    if (list == nullptr) return code(kNullList);
    if (list->count == 0) return code(kNoItem);
    // remove_at leaves the cursor one below the removed index, which is the new last item, or -1
    // once the list is empty.
    return reinterpret_cast<intptr_t>(remove_at(*list, list->count - 1));
}

// Returns 1 when the swap is done and 0 when it is refused, unlike the neighbouring functions,
// where 0 means success. The cursor keeps its index, so it may now stand on the other item.
extern "C" MBKIT_API int plistswap(plist *list, int i, int j) {
    if (list == nullptr || i < 0 || j < 0 || i >= list->count || j >= list->count) return 0;
    void *held = list->items[i];
    list->items[i] = list->items[j];
    list->items[j] = held;
    return 1;
}
