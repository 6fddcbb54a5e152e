/*
 * Checks and starts a run chosen without the menus. UnlockedChoices turns the challenge progress
 * file into one byte of unlock bits. CheckDirectRun gives the reason a mode does not fit the
 * player count and those bits. StartDirectRun does no checking of its own: it fixes the game's
 * time to the seed, sets GameMode and pushes the main game.
 */
#include "app/DirectRun.h"

#include "app/GameApp.h"
#include "game/GameMode.h"
#include "game/GameTime.h"
#include "game/RunModes.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

namespace {

// Clearing this challenge adds the sixth character to the cooperation screen.
constexpr int32_t SixthCharacterChallenge = 8;
// The sixth character is bit 0 of the first unlock byte.
constexpr uint8_t SixthCharacterBit = 1;

bool SixthUnlocked(const std::vector<uint8_t>& unlocked) {
    // An empty vector counts as nothing unlocked.
    return !unlocked.empty() && (unlocked[0] & SixthCharacterBit) != 0;
}

}  // namespace

std::vector<uint8_t> UnlockedChoices() {
    const int file = KitFileOpen(Data::ChallengeProgress, 0);
    int cleared = 0;
    // Reads the first nine numbers, challenges 0 to 8, in order, and only the last one read is
    // kept. `cleared` is reset before each read, so an earlier challenge's value cannot stand in
    // for challenge 8's.
    for (int32_t k = 0; k <= SixthCharacterChallenge; ++k) {
        cleared = 0;
        KitFileScan(file, "%d", &cleared);
    }
    KitFileClose(file);
    return {static_cast<uint8_t>(cleared != 0 ? SixthCharacterBit : 0)};
}

std::string CheckDirectRun(const DirectRun& run) {
    if (run.Players < 2 || run.Players > PlayerCount) return "a run online is for 2 to 4 players";
    const RunKind kind = RunKindOf(run.Mode);
    if (kind == RunKind::TwoPlayers) {
        if (run.Players != 2) return "mode 1 is for two players";
        return {};
    }
    if (kind != RunKind::Cooperation) return "mode " + std::to_string(run.Mode) + " is not for several players";
    int32_t used = 0;
    for (int32_t player = 0; player < PlayerCount; ++player) {
        // Each player's character is one decimal digit of the mode, with player 0 in the ones
        // place. For example, mode 312 gives players 0, 1 and 2 the characters 2, 1 and 3, and
        // player 3 the digit 0.
        int32_t digit = run.Mode;
        for (int32_t k = 0; k < player; ++k) digit /= 10;
        digit %= 10;
        const bool plays = player < run.Players;
        // Players taking part must have a nonzero digit and the others must have 0. So mode 312
        // with Players 2 fails, because player 2's digit is 3.
        if (plays != (digit != 0)) return "a cooperation code names a character for each player and no other";
        // A digit above CharacterSlots is out of range, and the digit equal to it needs the unlock
        // bit.
        if (digit > CharacterSlots || (digit == CharacterSlots && !SixthUnlocked(run.Unlocked)))
            return "the cooperation code names a character not unlocked";
        // `used` holds one bit per digit already taken. A 0 digit is never tested, because several
        // players may leave it.
        if (digit != 0 && (used & (1 << digit)) != 0) return "two players chose one character";
        used |= 1 << digit;
    }
    return {};
}

void StartDirectRun(GameApp& app, const DirectRun& run) {
    FixGameTime(static_cast<std::time_t>(run.Seed));
    GameMode = run.Mode;
    app.EnterRun();
}
