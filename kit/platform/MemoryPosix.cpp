#include "kit/platform/Memory.h"

#include <sys/mman.h>

namespace platform {

void* TakeZeroed(size_t bytes) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    // Only a hint: without huge pages the table works the same, a little slower.
    madvise(memory, bytes, MADV_HUGEPAGE);
    return memory;
}

void ReleaseZeroed(void* memory, size_t bytes) {
    if (memory) munmap(memory, bytes);
}

}  // namespace platform
