// What a machine keeps of a session that went out of step, for the headless runner to play again:
// the start, every confirmed frame's input and the events, and the checked frames' hashes, its
// own and the others' it heard. Written as a file by each machine, in this layout (little-endian,
// fixed widths, as the packets):
//
//   "HSDESYNC", format u16 (1)
//   local slot u8, players u8, input delay u8, mode i32, seed u32,
//   unlocked choices: length u8 (up to 64), bytes
//   the first frame found out of step i32, the player whose state differed from the host's u8
//   inputs: count i32, then that many FrameInput u32 (bit 7 of each byte clear), from frame 0
//   events: count i32, then kind u8 (1 pause, 2 resume, 3 retry, 4 quit), frame i32, player u8
//   checked frames: count i32, then frame i32, known u8 (bit p: player p's hash follows), and a
//     hash u64 for each known player in order
//
// Nothing follows. The parser takes any bytes and refuses what does not hold to this.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "input/FrameInput.h"
#include "session/SessionEvents.h"
#include "session/SessionStart.h"
#include "session/StateChecks.h"

struct DesyncReport {
    int32_t LocalSlot = 0;
    SessionStart Start;
    int32_t Frame = 0;
    int32_t Player = 0;
    std::vector<FrameInput> Inputs;
    std::vector<SessionEvent> Events;
    std::vector<CheckedFrame> Checks;

    bool operator==(const DesyncReport&) const = default;
};

std::vector<uint8_t> EncodeDesyncReport(const DesyncReport& report);
std::optional<DesyncReport> ParseDesyncReport(std::span<const uint8_t> bytes);
