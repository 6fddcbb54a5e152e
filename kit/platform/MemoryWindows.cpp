#include "kit/platform/Memory.h"

#include <windows.h>

namespace platform {

// Reserved and committed at once; Windows gives zeroed pages and backs them only when touched.
void* TakeZeroed(size_t bytes) { return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); }

void ReleaseZeroed(void* memory, size_t) {
    if (memory) VirtualFree(memory, 0, MEM_RELEASE);
}

}  // namespace platform
