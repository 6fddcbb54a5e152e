// Everything about a character that decides what it can do next, so that a character can be put
// back into an earlier moment: the chunk checker's search tries another input from there, a run
// goes back to a saved frame. Effects are kept as their plain fields; the effect objects
// themselves are reused rather than made anew.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/chars/CharClass.h"
#include "game/chars/HeroClass.h"
#include "game/chars/HeroineClass.h"
#include "game/chars/RinneClass.h"

// The flag last: a search holds millions of these, and there it packs without padding.
struct EffectState {
    double X = 0, Y = 0;
    int32_t Frame = 0, State = 0, Life = 0;
    AttackDirection Direction = AttackDirection::Right;
    bool Alive = false;
};

struct CharacterState : CharMotion {
    int32_t FloatTime = 0;
    bool Floating = false, AirJumped = false;
    std::array<EffectState, HeroineClass::PhotonSlots> Photons{};
    EffectState Slash{};
};

// Reads and writes the state of one character object of any of the game's classes.
class CharacterAccess {
public:
    explicit CharacterAccess(CharClass& character);

    CharacterState Save() const;
    void Load(const CharacterState& state);
    bool HasPhotons() const { return Heroine != nullptr; }
    bool HasSlash() const { return Hero != nullptr || Rinne != nullptr; }
    bool CanFloat() const;
    bool CanAirJump() const { return Rinne != nullptr; }

private:
    std::unique_ptr<SlashEffect>* SlashSlot() const;

    CharClass& Character;
    HeroineClass* Heroine;
    HeroClass* Hero;
    RinneClass* Rinne;
    // Spare effect objects: loading a state without an effect parks the object here, so that the
    // next state with one does not have to make (and cut the picture of) a new effect.
    std::vector<std::unique_ptr<PhotonEffect>> SparePhotons;
    std::unique_ptr<SlashEffect> SpareSlash;
};
