#include "SeenKeys.h"

#include <sys/mman.h>

#include <new>

void SeenKeys::Grow() {
    uint64_t* old = Keys;
    const size_t oldSlots = Slots;
    Slots = oldSlots == 0 ? 1024 : oldSlots * 2;
    Keys = Reserve(Slots);
    Shift = 64;
    for (size_t s = Slots; s > 1; s >>= 1) --Shift;
    for (size_t i = 0; i < oldSlots; ++i)
        if (old[i] != 0) Keys[Find(old[i])] = old[i];
    Release(old, oldSlots);
}

uint64_t* SeenKeys::Reserve(size_t slots) {
    const size_t bytes = slots * sizeof(uint64_t);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    // Only a hint: without huge pages the table works the same, a little slower.
    madvise(memory, bytes, MADV_HUGEPAGE);
    return static_cast<uint64_t*>(memory);
}

void SeenKeys::Release(uint64_t* keys, size_t slots) {
    if (keys) munmap(keys, slots * sizeof(uint64_t));
}
