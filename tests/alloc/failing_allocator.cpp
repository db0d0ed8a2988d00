// Replacements of the C allocation functions over glibc's own entry points
// (__libc_malloc and the rest). They count live blocks and fail the armed
// allocation. The counters are atomic: the program's threads (GoogleTest's,
// ICU's) may allocate too, but the tests arm the allocator only around calls
// on their own thread.
#include "alloc/failing_allocator.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *p);
}

namespace mbkit::test::alloc {

namespace {

std::atomic<long> g_countdown{0};
std::atomic<bool> g_failed{false};
std::atomic<long> g_live{0};

}  // namespace

void fail_nth(long n) {
    g_failed = false;
    g_countdown = n;
}

void disarm() {
    g_countdown = 0;
}

bool failed() {
    return g_failed;
}

long live_blocks() {
    return g_live;
}

bool next_allocation_fails() {
    if (g_countdown.load(std::memory_order_relaxed) <= 0) return false;
    if (g_countdown.fetch_sub(1) != 1) return false;
    g_failed = true;
    errno = ENOMEM;
    return true;
}

}  // namespace mbkit::test::alloc

namespace {

using mbkit::test::alloc::g_live;
using mbkit::test::alloc::next_allocation_fails;

void *counted(void *p) {
    if (p != nullptr) ++g_live;
    return p;
}

}  // namespace

extern "C" {

void *malloc(size_t size) {
    return next_allocation_fails() ? nullptr : counted(__libc_malloc(size));
}

void *calloc(size_t count, size_t size) {
    return next_allocation_fails() ? nullptr : counted(__libc_calloc(count, size));
}

void *realloc(void *p, size_t size) {
    if (p == nullptr) return malloc(size);
    if (size == 0) {
        free(p);
        return nullptr;
    }
    // A failed realloc leaves the block as it was.
    return next_allocation_fails() ? nullptr : __libc_realloc(p, size);
}

void free(void *p) {
    if (p == nullptr) return;
    --g_live;
    __libc_free(p);
}

void *memalign(size_t alignment, size_t size) {
    return next_allocation_fails() ? nullptr : counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void **out, size_t alignment, size_t size) {
    void *p = memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}

void *valloc(size_t size) {
    return memalign(4096, size);
}

void *pvalloc(size_t size) {
    return memalign(4096, (size + 4095) & ~size_t{4095});
}

}  // extern "C"
