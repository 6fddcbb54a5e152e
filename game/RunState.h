// A run's whole state as one plain value: what SaveRun takes from the main game scene and the
// process-wide state it plays on, and RestoreRun puts back, so that a run can go back to an earlier
// frame and play on from there exactly as it did. Pictures and sounds are not part of it: they are
// data, loaded by the scene's Enter and kept loaded. Nor are the scene requests and the music
// state (NextScene, ReplaceScene, BgmState): only the run's end changes them, and the end is
// carried out once, outside any frame that may be played again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/GameRandom.h"
#include "game/Map.h"
#include "game/chars/CharacterState.h"
#include "game/chars/CharacterTable.h"
#include "input/InputState.h"

class S_MainGameClass;

// How a run ended, as the frame that ended it recorded.
enum class RunEnd : int32_t { None, GameOver, Goal };

struct CharacterSlotState {
    int32_t Kind = -1;  // the character table's slot of the class here (CharClass::Kind); -1 none
    int32_t AnimCount = 0;
    double StepX = 0.0, StepY = 0.0;
    CharacterState Character{};
};

struct RunState {
    // The course (game/Map.h) and the generator of its random chunks.
    int32_t TileMap[MapRows][MapColumns]{};
    double ViewX = 0.0, TotalDistance = 0.0, ScrollSpeed = 0.0;
    GameRandom ChunkDraws;
    int32_t GameMode = 0;
    // The players' hold counters, all the input a run reads.
    int32_t ActionHold[PlayerCount][ActionCount]{};
    // The main game scene's own.
    int32_t PlayerChar[PlayerCount]{};
    bool PairSwap = false;
    int32_t GoalScreens = -1;
    int32_t FogFrames = 0;
    int32_t StartMode = 0;
    int32_t FramesPlayed = 0;
    RunEnd End = RunEnd::None;
    int32_t EndFrame = 0;
    CharacterSlotState Slots[CharacterSlots]{};
};

void SaveRun(const S_MainGameClass& scene, RunState& state);
// Characters of the class saved are reused, with their effect objects: restoring a run that keeps
// its characters makes nothing new.
void RestoreRun(S_MainGameClass& scene, const RunState& state);

// The parts of a run hashed apart, so that a difference can be named.
enum RunPart : int {
    PartTileMap,
    PartView,  // ViewX, TotalDistance, ScrollSpeed
    PartChunkDraws,
    PartGameMode,
    PartHolds,
    PartScene,
    PartFirstCharacter,  // and one a slot after it
    RunPartCount = PartFirstCharacter + CharacterSlots,
};
using RunPartHashes = std::array<uint64_t, RunPartCount>;

// Every field by its value, so that the padding between fields never counts: equal runs hash
// alike wherever their values were copied from.
RunPartHashes HashRunParts(const RunState& state);
uint64_t HashRun(const RunState& state);
// "tile map", ..., "character in slot 2".
std::string RunPartName(int part);
