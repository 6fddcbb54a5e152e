// The 64-bit keys a search has met: open addressing over one flat array of keys, so that a
// lookup touches one cache line. A search meets millions of states, far more than the caches
// hold, so a lookup of a new key is a miss; Prefetch starts that miss before the lookup. The array
// lies in huge pages where the system grants them, so that the page walk does not miss as well. A
// worker runs hundreds of searches; the memory is kept from one to the next rather than mapped
// and faulted in anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

class SeenKeys {
public:
    SeenKeys() = default;
    ~SeenKeys();
    SeenKeys(const SeenKeys&) = delete;
    SeenKeys& operator=(const SeenKeys&) = delete;

    // Forgets every key; the memory stays for the next search.
    void Clear();
    // Adds the key; true when it was not there before.
    bool Insert(uint64_t key) {
        if (key == 0) return !std::exchange(HasZero, true);
        uint64_t& recent = Recent[RecentIndex(key)];
        if (recent == key) return false;
        recent = key;
        if ((Used + 1) * 4 > Slots * 3) Grow();
        uint64_t& slot = Keys[Find(key)];
        if (slot == key) return false;
        slot = key;
        ++Used;
        return true;
    }
    // True when the key is known to have been met: it was met lately. False tells nothing.
    bool MetLately(uint64_t key) const { return key != 0 && Recent[RecentIndex(key)] == key; }
    // Starts fetching the memory where the key belongs.
    void Prefetch(uint64_t key) const {
        if (Slots != 0) __builtin_prefetch(&Keys[Home(key)]);
    }
    // Distinct keys met.
    size_t Size() const { return Used + (HasZero ? 1 : 0); }

private:
    // One table of keys and the memory mapped for it.
    struct Table {
        uint64_t* Keys = nullptr;
        size_t Capacity = 0;  // slots mapped
    };

    static constexpr size_t RecentSlots = 4096;
    static constexpr size_t FirstSlots = 1024;

    // The keys are hashes already; the multiply spreads their bits over the table's index.
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> Shift); }
    static size_t RecentIndex(uint64_t key) { return static_cast<size_t>(key & (RecentSlots - 1)); }
    // The slot holding the key, or the empty slot (0) where it belongs.
    size_t Find(uint64_t key) const {
        const size_t mask = Slots - 1;
        size_t i = Home(key);
        while (Keys[i] != 0 && Keys[i] != key) i = (i + 1) & mask;
        return i;
    }
    void Grow();
    // Makes the spare table `slots` empty slots long and takes it as the table in use.
    void TakeSpare(size_t slots);
    // Takes the first `slots` slots of the table in use (a power of two), all empty.
    void UseSlots(size_t slots);
    static void Map(Table& table, size_t slots);
    static void Unmap(Table& table);

    Table Current, Spare;  // the table in use; the memory of the one before, reused by Grow
    uint64_t* Keys = nullptr;  // Current.Keys; 0 = empty slot, the key 0 itself is kept in HasZero
    size_t Slots = 0;          // slots in use, a power of two
    unsigned Shift = 64;
    size_t Used = 0;
    bool HasZero = false;
    // A small table of keys met lately: most states met again are met again soon, by a sibling
    // or cousin, and are found here without a miss in the large table. Every key here is in
    // the large table too.
    uint64_t Recent[RecentSlots] = {};
};
