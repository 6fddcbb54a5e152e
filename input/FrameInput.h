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

// The actions player `player` holds on this machine's keyboard and joypad `player` + 1, through
// that player's bindings, as the devices were sampled this frame: one player's part of local
// play. A machine whose one player takes another place in a session reads its first player's
// (0) and puts the bits in that place.
uint32_t DevicePlayerBits(int player);
// Every player's actions from the devices, as local play reads them.
FrameInput DeviceInput();
// One frame of the players' actions into ActionHold: a held action's counter adds one, a released
// one goes back to 0. Local play counts the devices' input so; a session counts the bits it has.
void CountActionHolds(FrameInput input);
