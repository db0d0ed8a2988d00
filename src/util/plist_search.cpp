// Pointer list: matching, walking and sorting.
#include <cstdlib>

#include "mbkit/plist.h"
#include "util/plist_growth.h"

using namespace mbkit::plist;

namespace {

// The comparator of the running plistsort and its user value. qsort passes
// no context, so they live here while it runs (and stay set afterwards):
// two sorts must not run at the same time.
struct SortState {
    plist_compare_fn fn = nullptr;
    void *user = nullptr;
    plist *list = nullptr;
};
SortState g_sort;

int compare_slots(const void *a, const void *b) {
    return g_sort.fn(*static_cast<void *const *>(a), *static_cast<void *const *>(b), g_sort.user);
}

}  // namespace

extern "C" MBKIT_API int plistfind(plist *list, void *key, plist_match_fn fn, void *user) {
    if (list == nullptr) return kNullList;
    for (int i = 0; i < list->count; ++i) {
        void *item = list->items[i];
        if (fn != nullptr ? fn(item, key, user) == 0 : item == key) {
            list->cursor = static_cast<int16_t>(i);
            return i;
        }
    }
    return kNoItem;
}

extern "C" MBKIT_API int plistmissing(const plist *list, void *key, plist_key_fn fn, void *user) {
    if (list == nullptr) return 0;
    for (int i = 0; i < list->count; ++i) {
        void *item = list->items[i];
        if (fn != nullptr ? fn(key, item, user) == 0 : item == key) return 0;
    }
    return 1;
}

extern "C" MBKIT_API int plistforeach(const plist *list, plist_visit_fn fn, void *user) {
    // The walk needs its callback; a null one is refused like a null list.
    if (list == nullptr || fn == nullptr) return kNullList;
    for (int i = 0; i < list->count; ++i) {
        if (list->items[i] == nullptr) continue;
        if (int rc = fn(list->items[i], user); rc != 0) return rc;
    }
    return 0;
}

extern "C" MBKIT_API int plistsort(plist *list, plist_compare_fn fn, void *user) {
    if (list == nullptr || fn == nullptr) return kNullList;
    g_sort = SortState{fn, user, list};
    if (list->count > 1) {
        std::qsort(list->items, static_cast<size_t>(list->count), sizeof(void *), compare_slots);
    }
    return 0;
}
