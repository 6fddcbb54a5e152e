// How often each 64-bit key has been met: open addressing over flat arrays, so that the millions
// of states a search meets cost no allocation apiece (a node-based set made one per state).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class KeyCounts {
public:
    // Counts the key once more and returns how often it has been met, this time included
    // (counts stop at 255).
    unsigned Count(uint64_t key) {
        if ((Used + 1) * 4 > Keys.size() * 3) Grow();
        const size_t slot = Find(key);
        if (Times[slot] == 0) {
            Keys[slot] = key;
            ++Used;
        }
        if (Times[slot] < 255) ++Times[slot];
        return Times[slot];
    }
    // Forgets every key, keeping the table's size.
    void Clear() {
        std::fill(Times.begin(), Times.end(), 0);
        Used = 0;
    }
    // Distinct keys met.
    size_t Size() const { return Used; }

private:
    // The slot holding the key, or the empty slot where it belongs.
    size_t Find(uint64_t key) const {
        const size_t mask = Keys.size() - 1;
        // The keys are hashes already; the multiply spreads their bits over the table's index.
        size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> Shift);
        while (Times[i] != 0 && Keys[i] != key) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<uint64_t> oldKeys = std::move(Keys);
        std::vector<uint8_t> oldTimes = std::move(Times);
        const size_t size = oldKeys.empty() ? 1024 : oldKeys.size() * 2;
        Keys.assign(size, 0);
        Times.assign(size, 0);
        Shift = 64;
        for (size_t s = size; s > 1; s >>= 1) --Shift;
        for (size_t i = 0; i < oldKeys.size(); ++i)
            if (oldTimes[i] != 0) {
                const size_t slot = Find(oldKeys[i]);
                Keys[slot] = oldKeys[i];
                Times[slot] = oldTimes[i];
            }
    }

    std::vector<uint64_t> Keys;
    std::vector<uint8_t> Times;  // 0 = empty slot
    unsigned Shift = 64;
    size_t Used = 0;
};
