// The pointer list: growth, cursor placement, matching, callbacks, copy, sort.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "mbkit/plist.h"

namespace {

// Stores a small integer as the pointer value itself. Such items are compared but not dereferenced
// or freed, and item(0) is a null item.
void *item(intptr_t v) {
    return reinterpret_cast<void *>(v);
}

// Owns a list for one test.
struct List {
    // Destroyed without a callback, so the items are left alone. Copying is deleted because two
    // owners would destroy the same list twice.
    plist *p;
    explicit List(int initial = 0) : p(plistcreate(initial)) {}
    ~List() { plistdestroy(p, nullptr, nullptr); }
    List(const List &) = delete;
    List &operator=(const List &) = delete;

    // Reads the slots directly, since plistget and the walking functions would move the cursor
    // under test.
    std::vector<intptr_t> items() const {
        std::vector<intptr_t> out;
        for (int i = 0; i < p->count; ++i)
            out.push_back(reinterpret_cast<intptr_t>(p->items[i]));
        return out;
    }
    // The slots from count up to capacity must be null: growth has to clear the new ones and
    // removal the one it vacates.
    bool unused_slots_null() const {
        for (int i = p->count; i < p->capacity; ++i)
            if (p->items[i] != nullptr) return false;
        return true;
    }
    // A failed ASSERT leaves only fill; the calling test is marked failed but goes on.
    void fill(std::initializer_list<intptr_t> values) {
        for (intptr_t v : values)
            ASSERT_EQ(plistappend(p, item(v)), 0);
    }
};

using Ints = std::vector<intptr_t>;

TEST(PointerList, CreationAndGrowthOnAppend) {
    List l;
    ASSERT_NE(l.p, nullptr);
    EXPECT_EQ(plistcapacity(l.p), 10);
    EXPECT_EQ(plistcount(l.p), 0);
    EXPECT_EQ(plistcursor(l.p), -1);
    EXPECT_EQ(l.p->reserved, 0);
    EXPECT_EQ(l.p->reserved1, 0u);
    EXPECT_EQ(l.p->reserved2, 0u);
    // Capacity after each growth: by a fifth plus five.
    std::vector<int> capacities;
    // Capacity starts at 10, then 10 + 2 + 5 = 17, 17 + 3 + 5 = 25, and so on up to 61 + 12 + 5 =
    // 78. The 78th push fills the last slot, so no further growth happens. Push also moves the
    // cursor to the new item.
    for (int i = 1; i <= 78; ++i) {
        ASSERT_EQ(plistpush(l.p, item(i)), 0);
        EXPECT_EQ(plistcursor(l.p), i - 1);
        if (capacities.empty() || capacities.back() != plistcapacity(l.p))
            capacities.push_back(plistcapacity(l.p));
    }
    EXPECT_EQ(capacities, (std::vector<int>{10, 17, 25, 35, 47, 61, 78}));
    EXPECT_TRUE(l.unused_slots_null());

    EXPECT_EQ(plistcreate(-1), nullptr);
    List three(3);
    EXPECT_EQ(plistcapacity(three.p), 3);
}

TEST(PointerList, PutGrowsByABoundedStepPastTheIndex) {
    // New capacity is the index plus a step, which is a fifth of the old capacity held between 10
    // and 100. For 200 slots and index 1000 the step is 40, giving 1040. Count becomes index + 1,
    // and the skipped slots stay null.
    const struct {
        int initial, index, capacity;
    } rows[] = {
        {10, 50, 60},       // step 10 (a fifth is 2)
        {10, 9, 10},        // inside: no growth
        {600, 600, 700},    // step 100 (a fifth is 120)
        {200, 1000, 1040},  // step a fifth
    };
    for (const auto &r : rows) {
        List l(r.initial);
        ASSERT_EQ(plistput(l.p, r.index, item(7)), 0);
        EXPECT_EQ(plistcapacity(l.p), r.capacity) << r.index;
        EXPECT_EQ(plistcount(l.p), r.index + 1);
        EXPECT_EQ(plistcursor(l.p), r.index);
        for (int i = 0; i < r.index; ++i)
            EXPECT_EQ(l.p->items[i], nullptr);
        EXPECT_TRUE(l.unused_slots_null());
    }
    List l;
    l.fill({1, 2, 3});
    EXPECT_EQ(plistput(l.p, 1, item(9)), 0);  // below count: count stays
    EXPECT_EQ(l.items(), (Ints{1, 9, 3}));
    EXPECT_EQ(plistput(l.p, -1, item(9)), -5);
}

TEST(PointerList, CountersStayWithinSixteenBits) {
    // Growing from 32760 by a fifth plus five would give 39317, so the capacity is capped at
    // 32767, the largest signed 16-bit value. A full list then answers -3 to append and insert,
    // while put at index 32767 is a bad index, -5.
    List l(32760);
    for (int i = 0; i < 32767; ++i)
        ASSERT_EQ(plistappend(l.p, item(i + 1)), 0) << i;
    EXPECT_EQ(plistcapacity(l.p), 32767);
    EXPECT_EQ(plistappend(l.p, item(1)), -3);
    EXPECT_EQ(plistinsertat(l.p, 0, item(1)), -3);
    EXPECT_EQ(plistput(l.p, 32767, item(1)), -5);
    EXPECT_EQ(plistcount(l.p), 32767);
    EXPECT_EQ(plistcreate(32768), nullptr);
}

TEST(PointerList, InsertAtShiftsAndGrows) {
    List l;
    l.fill({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_EQ(plistinsertat(l.p, 3, item(33)), 0);
    // Insertion into ten full slots grows to 20, the step of at least 10 that put uses, where
    // append would have gone to 17.
    EXPECT_EQ(plistcapacity(l.p), 20);
    EXPECT_EQ(plistcursor(l.p), 3);
    EXPECT_EQ(l.items(), (Ints{0, 1, 2, 33, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(l.unused_slots_null());
    // At or past the end it stores like put.
    ASSERT_EQ(plistinsertat(l.p, 11, item(11)), 0);
    // Count is 12 here, so index 14 leaves slots 12 and 13 null and raises count to 15.
    ASSERT_EQ(plistinsertat(l.p, 14, item(14)), 0);
    EXPECT_EQ(plistcount(l.p), 15);
    EXPECT_EQ(l.p->items[13], nullptr);
    EXPECT_EQ(plistinsertat(l.p, -1, item(1)), -5);
}

TEST(PointerList, RemovingLeavesTheCursorForAWalk) {
    List l;
    l.fill({10, 20, 30, 40});
    EXPECT_EQ(plistremoveat(l.p, 0), 10);
    // Removal puts the cursor one before the removed slot: after index 0 it is -1, where current
    // gives 0 and next gives the item that moved into slot 0.
    EXPECT_EQ(plistcursor(l.p), -1);
    EXPECT_EQ(plistcurrent(l.p), 0);
    EXPECT_EQ(plistnext(l.p), 20);
    EXPECT_TRUE(l.unused_slots_null());

    // Remove every other item while walking forward.
    List w;
    w.fill({1, 2, 3, 4, 5, 6});
    // Removing 2 at index 1 sets the cursor to 0, so next reads 3, now at index 1, and skips
    // nothing. After 6 goes, the cursor is on 5, the last item, and next returns -1, which ends
    // the loop. The v > 0 test works only because the items are positive.
    for (intptr_t v = plistfirst(w.p); v > 0; v = plistnext(w.p)) {
        if (v % 2 == 0) plistremoveat(w.p, plistcursor(w.p));
    }
    EXPECT_EQ(w.items(), (Ints{1, 3, 5}));

    EXPECT_EQ(plistremoveat(l.p, 3), -5);
    EXPECT_EQ(plistremoveat(l.p, -1), -5);
    // Pop leaves the cursor on the new last item, -1 once the list is empty; a further pop returns
    // -1.
    EXPECT_EQ(plistpop(l.p), 40);
    EXPECT_EQ(plistcursor(l.p), 1);
    EXPECT_EQ(plistpop(l.p), 30);
    EXPECT_EQ(plistpop(l.p), 20);
    EXPECT_EQ(plistcursor(l.p), -1);
    EXPECT_EQ(plistpop(l.p), -1);
    EXPECT_TRUE(l.unused_slots_null());
}

TEST(PointerList, NavigationAndReplacement) {
    List l;
    // On an empty list the reading calls return 0, while the relative setters return -1 because
    // there is no slot to replace.
    EXPECT_EQ(plistfirst(l.p), 0);
    EXPECT_EQ(plistlast(l.p), 0);
    EXPECT_EQ(plistnext(l.p), 0);
    EXPECT_EQ(plistprev(l.p), 0);
    EXPECT_EQ(plistcurrent(l.p), 0);
    EXPECT_EQ(plistsetcurrent(l.p, item(1)), -1);
    EXPECT_EQ(plistsetnext(l.p, item(1)), -1);
    EXPECT_EQ(plistsetprev(l.p, item(1)), -1);

    l.fill({1, 2, 3});
    EXPECT_EQ(plistnext(l.p), -1);  // at the last item: stays
    EXPECT_EQ(plistcursor(l.p), 2);
    EXPECT_EQ(plistprev(l.p), 2);
    EXPECT_EQ(plistfirst(l.p), 1);
    EXPECT_EQ(plistprev(l.p), -1);
    EXPECT_EQ(plistcursor(l.p), 0);
    EXPECT_EQ(plistget(l.p, 2), 3);
    EXPECT_EQ(plistcursor(l.p), 2);
    // Index 3 equals count, so it is out of range here, although put and insert would accept it.
    EXPECT_EQ(plistget(l.p, 3), -5);
    // Seek returns 0 for success and not the item, which current then reads.
    EXPECT_EQ(plistseek(l.p, 1), 0);
    EXPECT_EQ(plistcurrent(l.p), 2);
    EXPECT_EQ(plistseek(l.p, 3), -5);

    // The cursor starts at 1. Setnext and setprev move it first and then store, so 30 lands in
    // slot 2, 21 in slot 1 and 11 in slot 0. At either end they return -1, store nothing and do
    // not grow the list.
    EXPECT_EQ(plistsetcurrent(l.p, item(20)), 0);
    EXPECT_EQ(plistsetnext(l.p, item(30)), 0);
    EXPECT_EQ(plistsetnext(l.p, item(99)), -1);
    EXPECT_EQ(plistsetprev(l.p, item(21)), 0);
    EXPECT_EQ(plistsetprev(l.p, item(11)), 0);
    EXPECT_EQ(plistsetprev(l.p, item(99)), -1);
    EXPECT_EQ(plistsetat(l.p, 2, item(31)), 0);
    EXPECT_EQ(plistsetat(l.p, 3, item(99)), -5);
    EXPECT_EQ(l.items(), (Ints{11, 21, 31}));
    EXPECT_EQ(plistsetfirst(l.p, item(12)), 0);
    EXPECT_EQ(plistsetlast(l.p, item(32)), 0);
    EXPECT_EQ(plistcursor(l.p), 2);
    EXPECT_EQ(l.items(), (Ints{12, 21, 32}));

    List e1, e2;
    // Unlike setcurrent, setfirst and setlast create the item when the list is empty.
    EXPECT_EQ(plistsetfirst(e1.p, item(5)), 0);
    EXPECT_EQ(plistsetlast(e2.p, item(6)), 0);
    EXPECT_EQ(e1.items(), Ints{5});
    EXPECT_EQ(e2.items(), Ints{6});
}

// Returns 0 for a match, as the list's matching calls expect. Comparing last digits gives the same
// result in either argument order, so it also serves callers that pass the key first.
int by_value_mod10(void *a, void *key, void * /*user*/) {
    return reinterpret_cast<intptr_t>(a) % 10 == reinterpret_cast<intptr_t>(key) % 10 ? 0 : 1;
}

int key_first(void *key, void *it, void *user) {
    auto *seen = static_cast<std::vector<intptr_t> *>(user);
    // The vector is optional: plistappendunique has no user argument to pass one through.
    if (seen != nullptr) seen->push_back(reinterpret_cast<intptr_t>(key));
    return by_value_mod10(it, key, nullptr);
}

TEST(PointerList, Matching) {
    List l;
    l.fill({11, 22, 33, 42});
    EXPECT_EQ(plistfind(l.p, item(33), nullptr, nullptr), 2);
    EXPECT_EQ(plistcursor(l.p), 2);
    // Key 2 matches 22 at index 1 before 42 at index 3. A hit moves the cursor to the item; the
    // miss that follows leaves it at 1.
    EXPECT_EQ(plistfind(l.p, item(2), by_value_mod10, nullptr), 1);
    EXPECT_EQ(plistfind(l.p, item(5), by_value_mod10, nullptr), -1);
    EXPECT_EQ(plistcursor(l.p), 1);

    std::vector<intptr_t> keys;
    // Returns 1 when no item matches, after trying all four, and 0 when one does. A null list also
    // gives 0, not the usual -2.
    EXPECT_EQ(plistmissing(l.p, item(7), key_first, &keys), 1);
    EXPECT_EQ(keys, (Ints{7, 7, 7, 7}));  // the key comes first
    EXPECT_EQ(plistmissing(l.p, item(22), nullptr, nullptr), 0);
    EXPECT_EQ(plistmissing(nullptr, item(22), nullptr, nullptr), 0);

    EXPECT_EQ(plistappendunique(l.p, item(42), nullptr), -4);
    // 53 shares its last digit with 33 and is refused with -4; no item ends in 4, so 54 is
    // appended.
    EXPECT_EQ(plistappendunique(l.p, item(53), key_first), -4);
    EXPECT_EQ(plistappendunique(l.p, item(54), key_first), 0);

    // Without a callback, removematch compares with its fourth argument.
    EXPECT_EQ(plistremovematch(l.p, item(11), nullptr, item(33)), 33);
    // 33 was at index 2, so the cursor steps back to 1. Item 11 stays in the list although it was
    // the second argument.
    EXPECT_EQ(plistcursor(l.p), 1);
    EXPECT_EQ(plistremovematch(l.p, item(2), by_value_mod10, nullptr), 22);
    EXPECT_EQ(plistremovematch(l.p, item(11), nullptr, item(99)), -1);
    EXPECT_EQ(l.items(), (Ints{11, 42, 54}));
}

// The new item comes first and -1 means it goes before the other. Equal values give 1, so a
// duplicate lands after the one already there.
int order_minus_one(void *n, void *it, void *) {
    return reinterpret_cast<intptr_t>(n) < reinterpret_cast<intptr_t>(it) ? -1 : 1;
}
// Same order but with -2, to show that a merely negative result is not enough.
int order_minus_two(void *n, void *it, void *) {
    return reinterpret_cast<intptr_t>(n) < reinterpret_cast<intptr_t>(it) ? -2 : 1;
}

TEST(PointerList, SortedInsertion) {
    const struct {
        const char *what;
        plist_order_fn fn;
        Ints expected;
    } rows[] = {
        {"by value", nullptr, {-5, 1, 3, 3, 7, 9}},
        {"callback -1", order_minus_one, {-5, 1, 3, 3, 7, 9}},
        {"callback -2 never counts", order_minus_two, {7, 3, 9, 1, -5, 3}},
    };
    for (const auto &r : rows) {
        List l;
        for (intptr_t v : {7, 3, 9, 1, -5, 3})
            ASSERT_EQ(plistinsertsorted(l.p, item(v), r.fn, nullptr), 0);
        EXPECT_EQ(l.items(), r.expected) << r.what;
    }
}

int descending(void *a, void *b, void *user) {
    // Counting through user shows that the sort hands the pointer on unchanged.
    ++*static_cast<int *>(user);
    const intptr_t x = reinterpret_cast<intptr_t>(a), y = reinterpret_cast<intptr_t>(b);
    return x < y ? 1 : x > y ? -1 : 0;
}

TEST(PointerList, SortPassesItemsAndUserAndKeepsTheCursorSlot) {
    List l;
    l.fill({4, 9, 1, 7, 3});
    // The cursor starts on 9 and after the sort still says 1, where 7 now stands: it keeps the
    // slot, not the item.
    plistseek(l.p, 1);
    int calls = 0;
    EXPECT_EQ(plistsort(l.p, descending, &calls), 0);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(l.items(), (Ints{9, 7, 4, 3, 1}));
    EXPECT_EQ(plistcursor(l.p), 1);
    // Swap reports 1 for success and 0 for a bad index, the reverse of the 0 for success used by
    // the calls that store items.
    EXPECT_EQ(plistswap(l.p, 0, 4), 1);
    EXPECT_EQ(plistswap(l.p, 0, 5), 0);
    EXPECT_EQ(plistswap(l.p, -1, 0), 0);
    EXPECT_EQ(l.items(), (Ints{1, 7, 4, 3, 9}));
    EXPECT_EQ(plistcursor(l.p), 1);
}

// Records the items it sees; fails (with -7, or 5 for foreach) on `fail_on`.
struct Recorder {
    // The default 0 fails on nothing, because null items are not passed to these callbacks.
    intptr_t fail_on = 0;
    std::vector<intptr_t> seen;
    static int release(void *it, void *user) {
        auto *r = static_cast<Recorder *>(user);
        r->seen.push_back(reinterpret_cast<intptr_t>(it));
        // The positive 1 lets destroy and clear go on; the negative -7 stops them and becomes
        // their result.
        return reinterpret_cast<intptr_t>(it) == r->fail_on ? -7 : 1;
    }
    static int visit(void *it, void *user) {
        auto *r = static_cast<Recorder *>(user);
        r->seen.push_back(reinterpret_cast<intptr_t>(it));
        // Foreach differs: even a positive result stops it, and only 0 continues.
        return reinterpret_cast<intptr_t>(it) == r->fail_on ? 5 : 0;
    }
};

TEST(PointerList, CallbacksThatFailMidWalk) {
    // A bare pointer and not a List, since the test ends by destroying the list itself.
    plist *p = plistcreate(0);
    for (intptr_t v : {1, 0, 2, 3, 4})
        plistappend(p, item(v));

    Recorder destroy{3};
    EXPECT_EQ(plistdestroy(p, Recorder::release, &destroy), -7);
    EXPECT_EQ(destroy.seen, (Ints{4, 3}));  // last first; the list stays usable
    EXPECT_EQ(plistcount(p), 5);

    Recorder clear{2};
    // Items 4 and 3 are seen again, so the failed destroy left their slots filled. The failed
    // clear keeps all five items as well.
    EXPECT_EQ(plistclear(p, Recorder::release, &clear), -7);
    EXPECT_EQ(clear.seen, (Ints{4, 3, 2}));
    EXPECT_EQ(plistcount(p), 5);

    Recorder visit{2};
    EXPECT_EQ(plistforeach(p, Recorder::visit, &visit), 5);
    EXPECT_EQ(visit.seen, (Ints{1, 2}));  // null items are skipped
    Recorder all;
    EXPECT_EQ(plistforeach(p, Recorder::visit, &all), 0);
    EXPECT_EQ(all.seen, (Ints{1, 2, 3, 4}));

    plistseek(p, 3);
    Recorder ok;
    EXPECT_EQ(plistclear(p, Recorder::release, &ok), 0);
    EXPECT_EQ(ok.seen, (Ints{4, 3, 2, 1}));
    EXPECT_EQ(plistcount(p), 0);
    // The cursor now lies past the empty list's count, and current must answer 0 there.
    EXPECT_EQ(plistcursor(p), 3);  // clear does not move the cursor
    EXPECT_EQ(p->items[0], nullptr);
    EXPECT_EQ(plistcurrent(p), 0);
    EXPECT_EQ(plistdestroy(p, Recorder::release, &ok), 0);
}

TEST(PointerList, DestroyFreesItemsWithFreeItem) {
    // Two slots for six items make the list grow, so the pointers must survive a move to a larger
    // array before they are freed.
    plist *p = plistcreate(2);
    for (int i = 0; i < 5; ++i)
        plistappend(p, std::malloc(16));
    plistappend(p, nullptr);
    EXPECT_EQ(plistfreeitem(nullptr, nullptr), 0);
    EXPECT_EQ(plistdestroy(p, plistfreeitem, nullptr),
              0);  // LeakSanitizer finds any item left behind
}

void *times_ten(void *it, void *user) {
    // Counts its calls; a null item maps to null again, as 0 * 10 is 0.
    ++*static_cast<int *>(user);
    return item(reinterpret_cast<intptr_t>(it) * 10);
}

TEST(PointerList, CopyWithAndWithoutCallback) {
    List l;
    l.fill({1, 2, 0, 3});
    // Distinct values in the three fields show that a copy carries each one over.
    l.p->reserved = 5;
    l.p->reserved1 = 6;
    l.p->reserved2 = 7;
    plistseek(l.p, 2);
    // A slot past count holding a value: copied as is without a callback.
    l.p->items[7] = item(77);

    plist *plain = plistcopy(l.p, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->items, l.p->items);
    EXPECT_EQ(plain->items[7], item(77));
    int calls = 0;
    plist *mapped = plistcopy(l.p, times_ten, &calls);
    ASSERT_NE(mapped, nullptr);
    // The callback runs for the four slots below count. Slot 7 lies past it, so the mapped copy
    // has null there, while the plain copy took the whole array.
    EXPECT_EQ(calls, 4);  // null items included
    EXPECT_EQ(mapped->items[7], nullptr);
    for (const plist *c : {plain, mapped}) {
        EXPECT_EQ(c->reserved, 5);
        EXPECT_EQ(c->reserved1, 6u);
        EXPECT_EQ(c->reserved2, 7u);
        EXPECT_EQ(c->cursor, 2);
        EXPECT_EQ(c->count, 4);
        EXPECT_EQ(c->capacity, 10);
    }
    EXPECT_EQ(mapped->items[3], item(30));
    EXPECT_EQ(plain->items[3], item(3));
    // Puts back the rule that slots past count are null before List destroys the original.
    l.p->items[7] = nullptr;
    plistdestroy(plain, nullptr, nullptr);
    plistdestroy(mapped, nullptr, nullptr);
    EXPECT_EQ(plistcopy(nullptr, nullptr, nullptr), nullptr);
}

TEST(PointerList, NullListAndMissingCallbacks) {
    EXPECT_EQ(plistdestroy(nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(plistcount(nullptr), -2);
    EXPECT_EQ(plistcapacity(nullptr), -2);
    EXPECT_EQ(plistcursor(nullptr), -2);
    EXPECT_EQ(plistappend(nullptr, item(1)), -2);
    EXPECT_EQ(plistput(nullptr, 0, item(1)), -2);
    EXPECT_EQ(plistinsertat(nullptr, 0, item(1)), -2);
    EXPECT_EQ(plistinsertsorted(nullptr, item(1), nullptr, nullptr), -2);
    EXPECT_EQ(plistappendunique(nullptr, item(1), nullptr), -2);
    EXPECT_EQ(plistcurrent(nullptr), -2);
    EXPECT_EQ(plistget(nullptr, 0), -2);
    EXPECT_EQ(plistfirst(nullptr), -2);
    EXPECT_EQ(plistnext(nullptr), -2);
    EXPECT_EQ(plistremoveat(nullptr, 0), -2);
    EXPECT_EQ(plistremovematch(nullptr, nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(plistpop(nullptr), -2);
    EXPECT_EQ(plistclear(nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(plistfind(nullptr, nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(plistsort(nullptr, descending, nullptr), -2);
    // Swap has no error code and answers 0, its usual failure value, where the others return -2.
    EXPECT_EQ(plistswap(nullptr, 0, 0), 0);
    EXPECT_EQ(plistsetnext(nullptr, item(1)), -2);
    // The walk and the sort need their callbacks.
    List l;
    l.fill({2, 1});
    EXPECT_EQ(plistforeach(l.p, nullptr, nullptr), -2);
    // Sort has no default order, unlike plistinsertsorted, which compares by value when its
    // callback is null. The list is left as it was.
    EXPECT_EQ(plistsort(l.p, nullptr, nullptr), -2);
    EXPECT_EQ(l.items(), (Ints{2, 1}));
}

}  // namespace
