// Critical sections, local memory blocks and the per-thread last error of
// the POSIX layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "frame/winsvc.h"

namespace {

namespace win = mbkit::win;

TEST(CriticalSection, OwnerMayEnterAgainAndOthersAreExcluded) {
    CRITICAL_SECTION cs;
    win::InitializeCriticalSection(&cs);
    // Every enter needs its own leave. If one were missing, this thread would still own the
    // section and the workers below would block for good, leaving join waiting.
    win::EnterCriticalSection(&cs);
    win::EnterCriticalSection(&cs);  // recursion on the owning thread
    win::LeaveCriticalSection(&cs);
    win::LeaveCriticalSection(&cs);

    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                win::EnterCriticalSection(&cs);
                win::EnterCriticalSection(&cs);
                ++counter;
                // The inner leave must not release the section, because the thread still holds the
                // outer entry. Together the threads add 4 times 20000, which is 80000.
                win::LeaveCriticalSection(&cs);
                win::LeaveCriticalSection(&cs);
            }
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(counter, 80000);
    win::DeleteCriticalSection(&cs);
}

TEST(LocalMemory, ZeroInitAndReleaseWithEitherFunction) {
    // LPTR is LMEM_FIXED combined with LMEM_ZEROINIT, so both flag values must give cleared
    // memory. LocalFree reports success by returning null.
    for (UINT flags : {UINT{LMEM_ZEROINIT}, UINT{LPTR}}) {
        auto *block = static_cast<unsigned char *>(win::LocalAlloc(flags, 4096));
        ASSERT_NE(block, nullptr);
        bool all_zero = true;
        for (int i = 0; i < 4096; ++i)
            all_zero = all_zero && block[i] == 0;
        EXPECT_TRUE(all_zero);
        EXPECT_EQ(win::LocalFree(block), nullptr);
    }
    // A request for zero bytes still yields a block, so callers can keep treating null as failure.
    void *empty = win::LocalAlloc(LMEM_FIXED, 0);
    EXPECT_NE(empty, nullptr);
    std::free(empty);  // POSIX callers may release local blocks with free()
    EXPECT_EQ(win::LocalFree(nullptr), nullptr);
}

TEST(LastError, IsKeptPerThread) {
    win::SetLastError(5);
    // Starts at 99 so that the 0 expected below must have been read in the new thread and is not
    // just the initial value.
    DWORD fresh_thread = 99, after_set = 0;
    std::thread([&] {
        fresh_thread = win::GetLastError();
        win::SetLastError(7);
        after_set = win::GetLastError();
    }).join();
    EXPECT_EQ(fresh_thread, 0u);
    EXPECT_EQ(after_set, 7u);
    // The other thread's 7 must not replace the 5 set here before it started.
    EXPECT_EQ(win::GetLastError(), 5u);
    // Leaves this thread's value at zero for the tests that follow.
    win::SetLastError(0);
}

}  // namespace
