// The allocation-failure loop of the harness: an entry point run with its
// first, second, ... allocation failing, each run checked for leaks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "alloc/failing_allocator.h"

namespace mbkit::test::alloc {

// Runs the entry point while allocation n fails (0: none): the test's own
// buffers are made before and checked after, unarmed.
using Armed = std::function<void(const std::function<void()> &)>;

// Runs call twice unarmed (so caches that live as long as the process, such
// as ICU's converter data, are filled first), then with allocation n failing
// for n = 1, 2, ... until a run sees no failure. call(armed) prepares its
// buffers, runs the entry point through armed and checks the result; the
// harness checks that the run freed what it allocated. Returns the number
// of allocations the entry point makes.
inline long for_each_failure(const char *what, const std::function<void(const Armed &)> &call) {
    long n = 0;
    const Armed armed = [&n](const std::function<void()> &entry_point) {
        fail_nth(n);
        entry_point();
        disarm();
    };
    call(armed);
    call(armed);
    for (n = 1; n < 100000; ++n) {
        const long before = live_blocks();
        call(armed);
        const bool one_failed = failed();
        EXPECT_EQ(live_blocks(), before) << what << ": allocation " << n << " failing leaks";
        if (!one_failed) return n - 1;
    }
    ADD_FAILURE() << what << ": no run without a failure";
    return -1;
}

// A path in the test's temporary folder, unique to this process.
inline std::string temp_path(const char *name) {
    return ::testing::TempDir() + "mbkit-alloc-" + std::to_string(getpid()) + "-" + name;
}

}  // namespace mbkit::test::alloc
