#include "session/PlayerInputs.h"

#include <algorithm>

int32_t PlayerInputs::Learn(int32_t first, std::span<const uint8_t> bits, int32_t limit) {
    const int32_t known = Known();
    // A run that starts beyond what is known leaves a gap: a later packet repeats the frames.
    if (first > known) return -1;
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(first) + static_cast<int64_t>(bits.size()), limit);
    if (end <= known) return -1;
    for (int64_t frame = known; frame < end; ++frame) bits_.push_back(bits[static_cast<size_t>(frame - first)]);
    return known;
}
