#include "kit/video/PixelMemory.h"

#include <SDL2/SDL_stdinc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace kit {

namespace {

constexpr size_t HugePage = size_t{2} << 20;
// Below a full-screen picture the waste of rounding up to a huge page outweighs the faults saved.
constexpr size_t LargeFrom = size_t{1} << 20;
// A block starts this far into its mapping, enough for the strictest alignment SDL asks of malloc.
constexpr size_t Offset = 64;

// The blocks this file mapped, by the address handed out, with their mapped length. Only an
// address at Offset past a huge-page boundary can be one of them; the rest never look here.
class LargeBlocks {
public:
    void* Take(size_t bytes) {
        const size_t length = (bytes + Offset + HugePage - 1) / HugePage * HugePage;
        char* start = MapAligned(length);
        if (!start) return nullptr;
        void* block = start + Offset;
        std::lock_guard<std::mutex> lock(Mutex);
        Lengths.emplace(block, length);
        return block;
    }

    // The mapped length of a block of ours, 0 for any other address.
    size_t LengthOf(void* block) {
        if ((reinterpret_cast<uintptr_t>(block) & (HugePage - 1)) != Offset) return 0;
        std::lock_guard<std::mutex> lock(Mutex);
        const auto known = Lengths.find(block);
        return known == Lengths.end() ? 0 : known->second;
    }

    void Give(void* block, size_t length) {
        {
            std::lock_guard<std::mutex> lock(Mutex);
            Lengths.erase(block);
        }
        munmap(static_cast<char*>(block) - Offset, length);
    }

private:
    // A zeroed mapping starting on a huge-page boundary, so that each of its huge pages can be
    // backed as one; the advice is only advice, and without huge pages the mapping still works.
    static char* MapAligned(size_t length) {
        void* raw = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) return nullptr;
        const auto first = reinterpret_cast<uintptr_t>(raw);
        const uintptr_t aligned = (first + HugePage - 1) / HugePage * HugePage;
        if (aligned > first) munmap(raw, aligned - first);
        const uintptr_t end = first + length + HugePage;
        if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
        madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
        return reinterpret_cast<char*>(aligned);
    }

    std::mutex Mutex;
    std::unordered_map<void*, size_t> Lengths;
};

thread_local bool PixelBlocksWanted = false;

LargeBlocks& Blocks() {
    static LargeBlocks blocks;
    return blocks;
}

bool MapsBlockOf(size_t bytes) { return PixelBlocksWanted && bytes >= LargeFrom; }

void* Allocate(size_t bytes) { return MapsBlockOf(bytes) ? Blocks().Take(bytes) : std::malloc(bytes); }

void* AllocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return MapsBlockOf(count * size) ? Blocks().Take(count * size) : std::calloc(count, size);
}

void Free(void* block) {
    if (!block) return;
    if (const size_t length = Blocks().LengthOf(block)) Blocks().Give(block, length);
    else std::free(block);
}

void* Reallocate(void* block, size_t bytes) {
    const size_t length = block ? Blocks().LengthOf(block) : 0;
    // A block of the C library stays with it, even when it grows past the bound.
    if (length == 0) return std::realloc(block, bytes);
    void* moved = Allocate(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(bytes, length - Offset));
    Blocks().Give(block, length);
    return moved;
}

}  // namespace

LargePixelBlocks::LargePixelBlocks() : Outer(!PixelBlocksWanted) { PixelBlocksWanted = true; }

LargePixelBlocks::~LargePixelBlocks() {
    if (Outer) PixelBlocksWanted = false;
}

void UseHugePagesForLargeBlocks() {
    static std::once_flag once;
    std::call_once(once, [] { SDL_SetMemoryFunctions(Allocate, AllocateZeroed, Reallocate, Free); });
}

}  // namespace kit
