// Thread-local storage slots: one process-wide table of 1088 slots, not a
// POSIX key per slot.
//
// Every allocation of a slot gives it a new generation. A thread keeps, per
// slot, the value it stored and the generation it stored it under; a value
// stored under an older generation reads as NULL. So a slot reads NULL in
// every thread right after TlsAlloc, also when its index was freed and
// handed out again, without visiting the other threads. A thread's values
// live in one heap block, made on its first TlsSetValue and freed when the
// thread ends.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

constexpr DWORD kSlots = 1088;

struct SlotTable {
    std::mutex lock;  // taken by TlsAlloc and TlsFree only
    std::array<std::atomic<bool>, kSlots> in_use{};
    std::array<std::atomic<std::uint64_t>, kSlots> generation{};
};

SlotTable &slot_table() {
    static SlotTable table;
    return table;
}

struct ThreadValue {
    LPVOID value = nullptr;
    std::uint64_t generation = 0;  // 0: never stored (generations start at 1)
};

using ThreadValues = std::array<ThreadValue, kSlots>;

thread_local std::unique_ptr<ThreadValues> t_values;

bool allocated(DWORD index) {
    return index < kSlots && slot_table().in_use[index].load(std::memory_order_acquire);
}

BOOL invalid_index() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

}  // namespace

DWORD TlsAlloc() {
    SlotTable &table = slot_table();
    std::lock_guard<std::mutex> hold(table.lock);
    for (DWORD i = 0; i < kSlots; ++i) {
        if (table.in_use[i].load(std::memory_order_relaxed)) continue;
        table.generation[i].fetch_add(1, std::memory_order_release);
        table.in_use[i].store(true, std::memory_order_release);
        return i;
    }
    SetLastError(ERROR_NO_MORE_ITEMS);
    return TLS_OUT_OF_INDEXES;
}

LPVOID TlsGetValue(DWORD index) {
    if (!allocated(index)) {
        invalid_index();
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    if (t_values == nullptr) return nullptr;
    const ThreadValue &slot = (*t_values)[index];
    const std::uint64_t current = slot_table().generation[index].load(std::memory_order_acquire);
    return slot.generation == current ? slot.value : nullptr;
}

BOOL TlsSetValue(DWORD index, LPVOID value) {
    if (!allocated(index)) return invalid_index();
    if (t_values == nullptr) {
        t_values.reset(new (std::nothrow) ThreadValues());
        if (t_values == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
    }
    ThreadValue &slot = (*t_values)[index];
    slot.value = value;
    slot.generation = slot_table().generation[index].load(std::memory_order_acquire);
    return TRUE;
}

BOOL TlsFree(DWORD index) {
    SlotTable &table = slot_table();
    std::lock_guard<std::mutex> hold(table.lock);
    if (!allocated(index)) return invalid_index();
    table.in_use[index].store(false, std::memory_order_release);
    return TRUE;
}

}  // namespace mbkit::win::posix
