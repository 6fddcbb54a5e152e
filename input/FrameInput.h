// One frame's actions of all four players in one value, as a session carries them between
// machines: player p's actions in byte p, PlayerAction a as bit a of it (7 of 8 bits used). Each
// machine makes only its own player's bits, from its own devices and bindings, so bindings never
// need to agree between machines.
#pragma once

#include <cstdint>

#include "input/InputState.h"

using FrameInput = uint32_t;

constexpr uint32_t PlayerBitsMask = (1u << ActionCount) - 1;

constexpr uint32_t PlayerBits(FrameInput input, int player) {
    return (input >> (8 * player)) & PlayerBitsMask;
}

constexpr FrameInput WithPlayerBits(FrameInput input, int player, uint32_t bits) {
    return (input & ~(PlayerBitsMask << (8 * player))) | ((bits & PlayerBitsMask) << (8 * player));
}

constexpr bool ActionDown(FrameInput input, int player, PlayerAction action) {
    return ((PlayerBits(input, player) >> action) & 1u) != 0;
}
