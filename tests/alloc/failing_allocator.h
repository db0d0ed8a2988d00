// The allocation-failure harness's allocator: the program replaces malloc,
// calloc, realloc, free and the aligned forms (and so operator new, ICU's and
// zlib's default allocators, which call them) with counting forms that can
// fail the Nth allocation from the moment they are armed.
#pragma once

#include <cstddef>

namespace mbkit::test::alloc {

// Arms the allocator: the nth allocation from now fails (n >= 1); 0 disarms.
void fail_nth(long n);

// Disarms the allocator; failed() keeps its answer.
void disarm();

// Whether an allocation failed since the last fail_nth.
bool failed();

// Blocks allocated and not yet freed.
long live_blocks();

// The same countdown for callers that allocate through their own functions
// (ICU's u_setMemoryFunctions): true when this allocation is to fail.
bool next_allocation_fails();

}  // namespace mbkit::test::alloc
