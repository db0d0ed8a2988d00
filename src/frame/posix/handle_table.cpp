// The typed handle table: a vector of slots under one mutex. A handle value
// packs (generation << 32) | (slot index + 1) << 4 | kind, so it is never 0,
// never all ones, and never one of the predefined keys 0x80000000..0x80000005
// (whose generation part is 0).
#include "frame/posix/handle_table.h"

#include <mutex>
#include <new>
#include <vector>

namespace mbkit::win::posix {

namespace {

struct Slot {
    std::shared_ptr<HandleObject> object;
    uint32_t generation = 0;
    HandleKind kind{};
};

struct Table {
    std::mutex mutex;
    std::vector<Slot> slots;
    std::vector<uint32_t> free_slots;  // oldest freed first: values return late
    std::size_t next_free = 0;         // index into free_slots
    std::size_t live = 0;
};

Table &table() {
    static Table *t = new Table;  // never destroyed: handles may be closed at exit
    return *t;
}

constexpr uint64_t kKindMask = 0xF;
constexpr uint32_t kMaxSlots = (1u << 28) - 1;

uint64_t pack(uint32_t generation, uint32_t index, HandleKind kind) {
    return (uint64_t{generation} << 32) | (uint64_t{index + 1} << 4) | static_cast<uint64_t>(kind);
}

// The slot of a live handle value, or null. Caller holds the mutex.
Slot *find(Table &t, const void *handle) {
    auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
    uint32_t generation = static_cast<uint32_t>(v >> 32);
    uint64_t index_plus_one = (v & 0xFFFFFFFFu) >> 4;
    if (generation == 0 || index_plus_one == 0 || index_plus_one > t.slots.size()) return nullptr;
    Slot &s = t.slots[index_plus_one - 1];
    if (!s.object || s.generation != generation || static_cast<uint64_t>(s.kind) != (v & kKindMask))
        return nullptr;
    return &s;
}

}  // namespace

void *handle_open(HandleKind kind, std::shared_ptr<HandleObject> obj) {
    if (!obj) return nullptr;
    Table &t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    try {
        uint32_t index;
        // Reuse a freed slot only once a few are waiting, so a value just
        // closed is not the next one handed out.
        if (t.free_slots.size() - t.next_free > 16) {
            index = t.free_slots[t.next_free++];
            if (t.next_free > 4096 && t.next_free * 2 > t.free_slots.size()) {
                t.free_slots.erase(t.free_slots.begin(),
                                   t.free_slots.begin() + static_cast<long>(t.next_free));
                t.next_free = 0;
            }
        } else {
            if (t.slots.size() >= kMaxSlots) return nullptr;
            t.slots.emplace_back();
            index = static_cast<uint32_t>(t.slots.size() - 1);
        }
        Slot &s = t.slots[index];
        s.generation = (s.generation % 0x7FFFFFFFu) + 1;
        s.kind = kind;
        s.object = std::move(obj);
        ++t.live;
        return reinterpret_cast<void *>(static_cast<uintptr_t>(pack(s.generation, index, kind)));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

std::shared_ptr<HandleObject> handle_get(const void *handle, HandleKind kind) {
    Table &t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    Slot *s = find(t, handle);
    if (s == nullptr || s->kind != kind) return nullptr;
    return s->object;
}

std::shared_ptr<HandleObject> handle_close(const void *handle, HandleKind kind) {
    Table &t = table();
    std::shared_ptr<HandleObject> obj;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        Slot *s = find(t, handle);
        if (s == nullptr || s->kind != kind) return nullptr;
        obj = std::move(s->object);
        s->object.reset();
        --t.live;
        try {
            t.free_slots.push_back(static_cast<uint32_t>(s - t.slots.data()));
        } catch (const std::bad_alloc &) {
            // The slot is simply not reused.
        }
    }
    return obj;  // released outside the lock
}

HandleKind handle_kind(const void *handle) {
    Table &t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    Slot *s = find(t, handle);
    return s == nullptr ? HandleKind{} : s->kind;
}

std::size_t handle_count() {
    Table &t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.live;
}

}  // namespace mbkit::win::posix
