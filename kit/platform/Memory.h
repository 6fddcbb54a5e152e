// Large tables of zeroes that grow by doubling (the chunk checker's seen states): the system hands
// them out a page at a time as they are first touched.
#pragma once

#include <cstddef>

namespace platform {

// `bytes` of zeroed memory, or nullptr; given back with ReleaseZeroed and the same size.
void* TakeZeroed(size_t bytes);
void ReleaseZeroed(void* memory, size_t bytes);

}  // namespace platform
