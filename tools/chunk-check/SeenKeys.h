// The 64-bit keys a search has met: open addressing over one flat array of keys, so that a
// lookup touches one cache line. A search meets millions of states, far more than the caches
// hold, so nearly every lookup is a miss; Prefetch lets the caller start that miss early and do
// other work (the next steps) while it is under way. The array lies in huge pages where the
// system grants them: with small pages, the page walk of a lookup missed as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

class SeenKeys {
public:
    SeenKeys() = default;
    ~SeenKeys() { Release(Keys, Slots); }
    SeenKeys(const SeenKeys&) = delete;
    SeenKeys& operator=(const SeenKeys&) = delete;

    // Adds the key; true when it was not there before.
    bool Insert(uint64_t key) {
        if (key == 0) return !std::exchange(HasZero, true);
        if ((Used + 1) * 4 > Slots * 3) Grow();
        uint64_t& slot = Keys[Find(key)];
        if (slot == key) return false;
        slot = key;
        ++Used;
        return true;
    }
    // Starts fetching the memory where the key belongs.
    void Prefetch(uint64_t key) const {
        if (Keys) __builtin_prefetch(&Keys[Home(key)]);
    }
    // Distinct keys met.
    size_t Size() const { return Used + (HasZero ? 1 : 0); }

private:
    // The keys are hashes already; the multiply spreads their bits over the table's index.
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> Shift); }
    // The slot holding the key, or the empty slot (0) where it belongs.
    size_t Find(uint64_t key) const {
        const size_t mask = Slots - 1;
        size_t i = Home(key);
        while (Keys[i] != 0 && Keys[i] != key) i = (i + 1) & mask;
        return i;
    }
    void Grow();
    // Zeroed memory for `slots` keys.
    static uint64_t* Reserve(size_t slots);
    static void Release(uint64_t* keys, size_t slots);

    uint64_t* Keys = nullptr;  // 0 = empty slot; the key 0 itself is kept apart, in HasZero
    size_t Slots = 0;
    unsigned Shift = 64;
    size_t Used = 0;
    bool HasZero = false;
};
