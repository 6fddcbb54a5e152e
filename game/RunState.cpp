/*
 * Copies a run between a RunState value and the scene plus the process-wide map, mode and
 * hold-counter globals, and hashes such a value field by field. SaveRun and RestoreRun move the
 * same fields in the same order and leave the scene's own fields to its SaveTo and RestoreFrom.
 * Each RunPart has its own Hasher seeded with its part number, so a difference between two runs
 * can be named, and HashRun folds the part hashes into one word.
 */
#include "game/RunState.h"

#include <cstring>
#include <initializer_list>

#include "game/GameMode.h"
#include "game/S_MainGameClass.h"

void SaveRun(const S_MainGameClass& scene, RunState& state) {
    std::memcpy(state.TileMap, TileMap, sizeof TileMap);
    state.ViewX = ViewX;
    state.TotalDistance = TotalDistance;
    state.ScrollSpeed = ScrollSpeed;
    // The generator belongs to the run: without it a restored run would draw other random chunks
    // at its next append.
    state.ChunkDraws = ChunkDraws;
    state.GameMode = GameMode;
    std::memcpy(state.ActionHold, InputState.ActionHold, sizeof InputState.ActionHold);
    scene.SaveTo(state);
}

void RestoreRun(S_MainGameClass& scene, const RunState& state) {
    std::memcpy(TileMap, state.TileMap, sizeof TileMap);
    ViewX = state.ViewX;
    TotalDistance = state.TotalDistance;
    ScrollSpeed = state.ScrollSpeed;
    ChunkDraws = state.ChunkDraws;
    GameMode = state.GameMode;
    std::memcpy(InputState.ActionHold, state.ActionHold, sizeof InputState.ActionHold);
    scene.RestoreFrom(state);
}

namespace {

// A word at a time: each step is a bijection of the running value for a given word, so two
// sequences that differ in one word always hash apart, and a kilobyte costs a few hundred
// multiplications rather than a thousand byte steps.
class Hasher {
public:
    // Multiplying the part number by an odd constant is a bijection, so different parts start from
    // different seeds.
    explicit Hasher(uint64_t part) : H(part * 0x9E3779B97F4A7C15ull) {}

    void Word(uint64_t w) {
        // Xor with the word, multiplication by an odd constant and the xor-shift are each
        // invertible, so a step is a bijection for a fixed word.
        H = (H ^ w) * 0xBF58476D1CE4E5B9ull;
        H ^= H >> 31;
    }
    void Number(double d) {
        uint64_t bits;
        // The bit pattern is hashed, so 0.0 and -0.0 hash apart, as do NaNs of different payloads.
        std::memcpy(&bits, &d, sizeof bits);
        Word(bits);
    }
    void Number(int32_t i) { Word(static_cast<uint32_t>(i)); }
    void Flags(std::initializer_list<bool> flags) {
        uint64_t w = 0;
        // The first flag ends in the highest bit: {true, false, true} makes 0b101. The count isn't
        // hashed, so each caller passes a fixed list.
        for (bool f : flags) w = w << 1 | (f ? 1 : 0);
        Word(w);
    }
    // Two 32-bit numbers a word.
    void Numbers(const int32_t* values, size_t count) {
        size_t i = 0;
        for (; i + 1 < count; i += 2) {
            // The first value fills the high half: {1, 2} makes the word 0x0000000100000002.
            Word(static_cast<uint64_t>(static_cast<uint32_t>(values[i])) << 32 | static_cast<uint32_t>(values[i + 1]));
        }
        if (i < count) Number(values[i]);
    }

    // The last step mixes every bit into every other.
    uint64_t Value() const {
        uint64_t h = H;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    }

private:
    uint64_t H;
};

void HashEffect(Hasher& h, const EffectState& e) {
    // A dead effect hashes its flag only, so its leftover fields never make two runs hash apart.
    h.Flags({e.Alive});
    if (!e.Alive) return;
    h.Number(e.X);
    h.Number(e.Y);
    h.Number(e.Frame);
    h.Number(e.State);
    h.Number(e.Life);
    h.Word(static_cast<uint64_t>(e.Direction));
}

uint64_t HashSlot(int part, const CharacterSlotState& slot) {
    Hasher h(part);
    h.Number(slot.Kind);
    // An empty slot hashes its kind only; whatever its Character holds never counts.
    if (slot.Kind == -1) return h.Value();
    const CharacterState& c = slot.Character;
    h.Number(c.PosX);
    h.Number(c.PosY);
    h.Number(c.SpeedX);
    h.Number(c.SpeedY);
    h.Flags({c.FacingRight, c.Jumping, c.Airborne, c.Floating, c.AirJumped});
    h.Number(c.FloatTime);
    for (const EffectState& photon : c.Photons) HashEffect(h, photon);
    HashEffect(h, c.Slash);
    h.Number(slot.AnimCount);
    h.Number(slot.StepX);
    h.Number(slot.StepY);
    return h.Value();
}

uint64_t HashScene(const RunState& s) {
    Hasher h(PartScene);
    h.Numbers(s.PlayerChar, PlayerCount);
    h.Flags({s.PairSwap});
    h.Number(s.GoalScreens);
    h.Number(s.FogFrames);
    h.Number(s.StartMode);
    h.Number(s.FramesPlayed);
    h.Number(static_cast<int32_t>(s.End));
    h.Number(s.EndFrame);
    return h.Value();
}

}  // namespace

RunPartHashes HashRunParts(const RunState& s) {
    RunPartHashes parts{};
    Hasher tiles(PartTileMap);
    // 960 tile codes, 16 rows by 60 columns, packed into 480 words.
    tiles.Numbers(&s.TileMap[0][0], MapRows * MapColumns);
    parts[PartTileMap] = tiles.Value();
    Hasher view(PartView);
    view.Number(s.ViewX);
    view.Number(s.TotalDistance);
    view.Number(s.ScrollSpeed);
    parts[PartView] = view.Value();
    Hasher draws(PartChunkDraws);
    // The state words and the position both count, so generators with equal state words but
    // different positions hash apart.
    for (uint32_t word : s.ChunkDraws.StateWords()) draws.Word(word);
    draws.Word(s.ChunkDraws.Position());
    parts[PartChunkDraws] = draws.Value();
    Hasher mode(PartGameMode);
    mode.Number(s.GameMode);
    parts[PartGameMode] = mode.Value();
    Hasher holds(PartHolds);
    holds.Numbers(&s.ActionHold[0][0], PlayerCount * ActionCount);
    parts[PartHolds] = holds.Value();
    parts[PartScene] = HashScene(s);
    for (int slot = 0; slot < CharacterSlots; ++slot) {
        // Seeding each slot with its own part number makes two equal characters in different slots
        // hash apart.
        parts[PartFirstCharacter + slot] = HashSlot(PartFirstCharacter + slot, s.Slots[slot]);
    }
    return parts;
}

uint64_t HashRun(const RunState& state) {
    // Seeded with RunPartCount, which no single part uses, then each part's hash as one word, in
    // part order.
    Hasher h(RunPartCount);
    for (uint64_t part : HashRunParts(state)) h.Word(part);
    return h.Value();
}

std::string RunPartName(int part) {
    switch (part) {
        case PartTileMap: return "tile map";
        case PartView: return "view (ViewX, TotalDistance, ScrollSpeed)";
        case PartChunkDraws: return "chunk generator";
        case PartGameMode: return "GameMode";
        case PartHolds: return "hold counters";
        case PartScene: return "main game scene";
        default: return "character in slot " + std::to_string(part - PartFirstCharacter);
    }
}
