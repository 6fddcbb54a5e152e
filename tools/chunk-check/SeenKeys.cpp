/*
 * Resets and grows the open-addressed key table over two mapped tables. Grow takes the spare
 * table, doubles the slot count and reinserts the old keys; the old memory then becomes the spare
 * for the next Grow. Clear keeps both mappings and only shrinks the slots in use, so the next
 * search starts small on memory already mapped.
 */
#include "SeenKeys.h"

#include <algorithm>
#include <bit>
#include <new>

#include "kit/platform/Memory.h"

SeenKeys::~SeenKeys() {
    Unmap(Current);
    Unmap(Spare);
}

void SeenKeys::Clear() {
    std::fill(Recent, Recent + RecentSlots, 0);
    Used = 0;
    HasZero = false;
    // Slots is 0 only before the first Insert. Otherwise the table drops back to FirstSlots, e.g.
    // 8192 → 1024, with every slot zeroed.
    if (Slots != 0) UseSlots(std::min(Slots, FirstSlots));
}

void SeenKeys::Grow() {
    const uint64_t* old = Keys;
    const size_t oldSlots = Slots;
    TakeSpare(oldSlots == 0 ? FirstSlots : oldSlots * 2);
    // Keys now points at the new table while old still points at the previous one, which has
    // become Spare and is untouched until the next TakeSpare.
    for (size_t i = 0; i < oldSlots; ++i)
        if (old[i] != 0) Keys[Find(old[i])] = old[i];
}

void SeenKeys::TakeSpare(size_t slots) {
    if (Spare.Capacity < slots) {
        Unmap(Spare);
        Map(Spare, slots);
    }
    std::swap(Current, Spare);
    Keys = Current.Keys;
    UseSlots(slots);
}

void SeenKeys::UseSlots(size_t slots) {
    Slots = slots;
    std::fill(Keys, Keys + Slots, 0);
    // Home keeps the top log2(slots) bits of the product: 1024 slots gives Shift 54, so indices
    // fall in 0..1023.
    Shift = 64 - static_cast<unsigned>(std::countr_zero(slots));
}

void SeenKeys::Map(Table& table, size_t slots) {
    const size_t bytes = slots * sizeof(uint64_t);
    void* memory = platform::TakeZeroed(bytes);
    if (!memory) throw std::bad_alloc();
    table = {static_cast<uint64_t*>(memory), slots};
}

void SeenKeys::Unmap(Table& table) {
    platform::ReleaseZeroed(table.Keys, table.Capacity * sizeof(uint64_t));
    table = {};
}
