// What each kind of run means, in one table: the main game sets a run up from its row, the map
// draws chunks by it, the menus and the end-of-run scene read its boundaries, and the chunk checker
// holds its claims against the rows' exclusions. A new challenge is a new row at the end.
//
// GameMode encodes the run: 0 one player, 1 two players, 2..9999 a cooperation code (one decimal
// digit per player, units first; digit d plays slot d - 1, 0 sits out) that becomes 2 when the run
// starts, 10000 + n challenge n, negated once the challenge's goal is reached.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "game/Map.h"
#include "game/chars/CharacterTable.h"
#include "input/InputState.h"
#include "manifest/DataManifest.h"

enum class RunKind : int32_t { OnePlayer, TwoPlayers, Cooperation, Challenge };

inline constexpr int32_t CooperationMode = 2;  // a cooperation code once its run has started
inline constexpr int32_t ChallengeFirstMode = 10000;
inline constexpr int32_t NoSlot = -1;
inline constexpr int32_t RandomFirstChunk = -1;

// Up to a few chunk numbers, written as a braced list in the table.
class ChunkSet {
public:
    static constexpr int32_t Capacity = 8;

    constexpr ChunkSet() = default;
    constexpr ChunkSet(std::initializer_list<int32_t> chunks) {
        for (int32_t chunk : chunks) Numbers[Count++] = chunk;
    }
    constexpr bool Contains(int32_t chunk) const {
        for (int32_t k = 0; k < Count; ++k) {
            if (Numbers[k] == chunk) return true;
        }
        return false;
    }

private:
    int32_t Count = 0;
    std::array<int32_t, Capacity> Numbers{};
};

enum class GoalJingle : int32_t { Clear, BattleEnd };

struct RunModeRow {
    RunKind Kind = RunKind::Challenge;
    int32_t Mode = 0;  // the GameMode of the row; the cooperation row stands for every code
    // Slots of players 0 and 1 (cooperation: from the code instead).
    int32_t FirstPlayerSlot = 0;
    int32_t SecondPlayerSlot = NoSlot;
    bool PairSwap = true;
    int32_t GoalScreens = -1;  // -1 no goal
    int32_t MusicEntry = 1;
    int32_t FirstChunk = RandomFirstChunk;
    // Later chunks: FirstChunk + the screens travelled, or else a random chunk not in Excluded.
    bool Sequential = false;
    ChunkSet Excluded{};
    // Set after every append made during play instead of the rising normal scroll.
    std::optional<double> ScrollAfterAppend{};
    GoalJingle Jingle = GoalJingle::Clear;
    bool WhiteMode = false;  // white screen, black tiles and characters
    bool Blackboards = false;
};

// The run kinds first, in RunKind order, then the challenges in number order.
inline constexpr std::array RunModes = {
    RunModeRow{.Kind = RunKind::OnePlayer, .Mode = 0},
    RunModeRow{.Kind = RunKind::TwoPlayers, .Mode = 1, .SecondPlayerSlot = 2},
    RunModeRow{.Kind = RunKind::Cooperation, .Mode = CooperationMode, .PairSwap = false},
    RunModeRow{.Mode = 10000, .GoalScreens = 6, .FirstChunk = 100, .Sequential = true,
               .ScrollAfterAppend = 0.0, .Blackboards = true},
    RunModeRow{.Mode = 10001, .GoalScreens = 10, .FirstChunk = 0, .Sequential = true,
               .Jingle = GoalJingle::BattleEnd},
    RunModeRow{.Mode = 10002, .GoalScreens = 10},
    RunModeRow{.Mode = 10003, .PairSwap = false, .GoalScreens = 10, .Excluded = {8}},
    RunModeRow{.Mode = 10004, .FirstPlayerSlot = 1, .PairSwap = false, .GoalScreens = 10,
               .Excluded = {9, 18}},
    RunModeRow{.Mode = 10005, .GoalScreens = 20},
    RunModeRow{.Mode = 10006, .GoalScreens = 10, .ScrollAfterAppend = 2.5},
    RunModeRow{.Mode = 10007, .FirstPlayerSlot = 2, .GoalScreens = 20, .WhiteMode = true},
    RunModeRow{.Mode = 10008, .FirstPlayerSlot = 4, .PairSwap = false, .GoalScreens = 25,
               .MusicEntry = 2, .Excluded = {9}},
    RunModeRow{.Mode = 10009, .FirstPlayerSlot = 5, .PairSwap = false, .GoalScreens = 10,
               .FirstChunk = 0, .Excluded = {8, 18, 26, 29, 31}},
};

inline constexpr int32_t RunKindRows = 3;
inline constexpr int32_t ChallengeCount = static_cast<int32_t>(RunModes.size()) - RunKindRows;
static_assert(ChallengeCount == Data::ChallengeCount, "a row for every challenge of the data set");

// A challenge value beyond the table plays as the plainest challenge.
inline constexpr RunModeRow UnlistedChallenge{.Mode = ChallengeFirstMode, .GoalScreens = 10};

// The kind of run a GameMode sets up. Values below 2, negated ones included, set up one player.
constexpr RunKind RunKindOf(int32_t gameMode) {
    if (gameMode >= ChallengeFirstMode) return RunKind::Challenge;
    if (gameMode >= CooperationMode) return RunKind::Cooperation;
    return gameMode == 1 ? RunKind::TwoPlayers : RunKind::OnePlayer;
}

// A challenge, being played or (negated) cleared.
constexpr bool IsChallenge(int32_t gameMode) {
    return gameMode >= ChallengeFirstMode || gameMode <= -ChallengeFirstMode;
}
constexpr bool IsCleared(int32_t gameMode) { return gameMode < 0; }
constexpr int32_t ChallengeMode(int32_t number) { return ChallengeFirstMode + number; }
// Of a challenge being played; may lie outside 0..ChallengeCount - 1.
constexpr int32_t ChallengeNumber(int32_t gameMode) { return gameMode - ChallengeFirstMode; }

// The code of the characters chosen by the four players (0 sits out, d plays slot d - 1).
constexpr int32_t CooperationCode(const int32_t choices[PlayerCount]) {
    return choices[0] + 10 * choices[1] + 100 * choices[2] + 1000 * choices[3];
}
// The slot a player plays in a cooperation code; NoSlot for 0 and for any digit past the six slots.
constexpr int32_t CooperationSlot(int32_t code, int32_t player) {
    for (int32_t k = 0; k < player; ++k) code /= 10;
    const int32_t slot = code % 10 - 1;
    return slot >= CharacterSlots ? NoSlot : slot;
}

// The row of the run a GameMode sets up.
constexpr const RunModeRow& RunModeOf(int32_t gameMode) {
    const RunKind kind = RunKindOf(gameMode);
    if (kind != RunKind::Challenge) return RunModes[static_cast<size_t>(kind)];
    const int32_t number = ChallengeNumber(gameMode);
    return number < ChallengeCount ? RunModes[static_cast<size_t>(RunKindRows + number)] : UnlistedChallenge;
}

// Whether a run of the row may append the chunk at all.
constexpr bool MayDraw(const RunModeRow& row, int32_t chunk) {
    if (chunk == row.FirstChunk) return true;
    if (row.Sequential) return chunk > row.FirstChunk && chunk <= row.FirstChunk + row.GoalScreens;
    return chunk >= 0 && chunk < RandomChunkPool && !row.Excluded.Contains(chunk);
}

static_assert([] {
    for (int32_t k = 0; k < RunKindRows; ++k) {
        if (RunModes[static_cast<size_t>(k)].Kind != static_cast<RunKind>(k)) return false;
    }
    for (int32_t n = 0; n < ChallengeCount; ++n) {
        if (RunModes[static_cast<size_t>(RunKindRows + n)].Mode != ChallengeMode(n)) return false;
    }
    return true;
}(), "RunModes holds the run kinds in order, then the challenges in number order");
