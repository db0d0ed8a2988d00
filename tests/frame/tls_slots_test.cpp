// The POSIX slot table behind TlsAlloc / TlsGetValue / TlsSetValue / TlsFree.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "frame/winsvc.h"

namespace {

namespace win = mbkit::win;

// Takes slots from the table, stores addresses of locals in them and checks what each thread reads
// back, also after an index was freed and reused. The table is shared by the whole process, so the
// tests give their slots back; the test that fills it relies on nearly all of them being free.
// Threads are joined before their results are judged.
TEST(TlsSlots, ValuesArePerThreadAndNullRightAfterAllocation) {
    const DWORD slot = win::TlsAlloc();
    ASSERT_NE(slot, TLS_OUT_OF_INDEXES);
    // Null is also what a failed read returns, so the last error has to tell the two apart. The
    // planted 99 shows that a successful read resets it.
    win::SetLastError(99);
    EXPECT_EQ(win::TlsGetValue(slot), nullptr);
    EXPECT_EQ(win::GetLastError(), 0u);  // success clears the last error
    int here = 0, there = 0;
    EXPECT_TRUE(win::TlsSetValue(slot, &here));
    std::thread other([&] {
        EXPECT_EQ(win::TlsGetValue(slot), nullptr);  // another thread starts empty
        EXPECT_TRUE(win::TlsSetValue(slot, &there));
        EXPECT_EQ(win::TlsGetValue(slot), &there);
    });
    other.join();
    EXPECT_EQ(win::TlsGetValue(slot), &here);
    EXPECT_TRUE(win::TlsFree(slot));
}

TEST(TlsSlots, AReusedIndexReadsNullInEveryThread) {
    const DWORD slot = win::TlsAlloc();
    int value = 0;
    ASSERT_TRUE(win::TlsSetValue(slot, &value));
    // The two promises fix the order: the other thread stores its value, this one frees and
    // reallocates the index, and then the other reads again.
    std::promise<void> stored, reallocated;
    // Starts non-null, so the null expected at the end can only come from the read in the thread.
    LPVOID seen_after_reuse = &value;
    std::thread other([&] {
        win::TlsSetValue(slot, &value);
        stored.set_value();
        reallocated.get_future().wait();
        seen_after_reuse = win::TlsGetValue(slot);
    });
    stored.get_future().wait();
    ASSERT_TRUE(win::TlsFree(slot));
    const DWORD again = win::TlsAlloc();
    ASSERT_EQ(again, slot);  // the lowest free index is handed out again
    reallocated.set_value();
    other.join();
    EXPECT_EQ(win::TlsGetValue(again), nullptr);
    EXPECT_EQ(seen_after_reuse, nullptr);
    win::TlsFree(again);
}

TEST(TlsSlots, BadIndicesAreInvalidParameters) {
    // Valid indices run from 0 to 1087, so 1088 is the first one beyond the table.
    for (DWORD bad : {DWORD{1088}, DWORD{5000}, TLS_OUT_OF_INDEXES}) {
        win::SetLastError(0);
        EXPECT_EQ(win::TlsGetValue(bad), nullptr);
        EXPECT_EQ(win::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_FALSE(win::TlsSetValue(bad, nullptr));
        EXPECT_FALSE(win::TlsFree(bad));
    }
    const DWORD slot = win::TlsAlloc();
    ASSERT_TRUE(win::TlsFree(slot));
    EXPECT_FALSE(win::TlsFree(slot));  // freed twice
    // A freed index is refused just like one out of range, until it is allocated again.
    EXPECT_FALSE(win::TlsSetValue(slot, nullptr));
    EXPECT_EQ(win::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(TlsSlots, A1088SlotTableIsFullAfter1088Allocations) {
    std::vector<DWORD> taken;
    for (;;) {
        const DWORD slot = win::TlsAlloc();
        if (slot == TLS_OUT_OF_INDEXES) break;
        taken.push_back(slot);
        // Ends the loop if the table never reports that it is full.
        ASSERT_LT(taken.size(), 2000u);
    }
    EXPECT_LE(taken.size(), 1088u);
    // At least 1072 slots must have been free.
    EXPECT_GE(taken.size(), 1088u - 16u);  // other users of the process may hold a few
    for (DWORD slot : taken)
        EXPECT_LT(slot, 1088u);
    for (DWORD slot : taken)
        win::TlsFree(slot);
}

TEST(TlsSlots, ThreadsAllocateUseAndFreeSlotsAtOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&mismatches] {
            int mine = 0;
            for (int round = 0; round < 200; ++round) {
                const DWORD slot = win::TlsAlloc();
                if (slot == TLS_OUT_OF_INDEXES) continue;
                // Rounds reuse indices, so a value this thread left in an earlier round would show
                // here.
                if (win::TlsGetValue(slot) != nullptr) ++mismatches;
                win::TlsSetValue(slot, &mine);
                // Fails if the slot was also handed to another thread that freed it in between.
                if (win::TlsGetValue(slot) != &mine) ++mismatches;
                win::TlsFree(slot);
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
