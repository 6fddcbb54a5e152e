/*
 * Saves and restores one character's state, whatever its class. The constructor finds the typed
 * pointers once with dynamic_cast, and a null pointer skips that class's fields. Save copies the
 * motion plus plain copies of any live photons and slash. Load writes them back. When a slot's
 * state is not alive, Load parks its effect object in a spare, and it takes spares before making
 * new objects.
 */
#include "game/chars/CharacterState.h"

CharacterAccess::CharacterAccess(CharClass& character)
    : Character(character),
      Heroine(dynamic_cast<HeroineClass*>(&character)),
      Hero(dynamic_cast<HeroClass*>(&character)),
      Rinne(dynamic_cast<RinneClass*>(&character)) {}

bool CharacterAccess::CanFloat() const {
    // Every heroine floats except SayuriClass2.
    return Heroine != nullptr && dynamic_cast<SayuriClass2*>(&Character) == nullptr;
}

std::unique_ptr<SlashEffect>* CharacterAccess::SlashSlot() const {
    // Hero is checked first. A class with neither a hero nor a Rinne part has no slash slot.
    if (Hero) return &Hero->Slash;
    if (Rinne) return &Rinne->Slash;
    return nullptr;
}

CharacterState CharacterAccess::Save() const {
    CharacterState s;
    const CharClass& c = Character;
    static_cast<CharMotion&>(s) = c.Motion();
    if (Heroine) {
        s.FloatTime = Heroine->FloatTime;
        s.Floating = Heroine->Floating;
        for (int i = 0; i < HeroineClass::PhotonSlots; ++i)
            if (const auto& p = Heroine->Photons[i])
                s.Photons[i] = EffectState{p->X, p->Y, p->Frame, p->State, 0, p->Direction, true};
    }
    if (Rinne) s.AirJumped = Rinne->AirJumped;
    if (auto* slot = SlashSlot(); slot && *slot) {
        const SlashEffect& e = **slot;
        // A slash keeps only its Life, with Frame and State saved as 0.
        s.Slash = EffectState{e.X, e.Y, 0, 0, e.Life, e.Direction, true};
    }
    return s;
}

void CharacterAccess::Load(const CharacterState& s) {
    CharClass& c = Character;
    c.SetMotion(s);
    if (Heroine) {
        Heroine->FloatTime = s.FloatTime;
        Heroine->Floating = s.Floating;
        for (int i = 0; i < HeroineClass::PhotonSlots; ++i) {
            auto& slot = Heroine->Photons[i];
            const EffectState& e = s.Photons[i];
            if (!e.Alive) {
                // The object leaves the slot, so the slot is null again, as it was when saved.
                if (slot) SparePhotons.push_back(std::move(slot));
                continue;
            }
            if (!slot) {
                if (SparePhotons.empty()) {
                    // A fresh photon is made only when no spare remains. The next assignments
                    // overwrite its constructor's fields.
                    slot = std::make_unique<PhotonEffect>(e.X, e.Y, true, 0, 0);
                } else {
                    slot = std::move(SparePhotons.back());
                    SparePhotons.pop_back();
                }
            }
            slot->X = e.X, slot->Y = e.Y, slot->Direction = e.Direction, slot->Frame = e.Frame, slot->State = e.State;
        }
    }
    if (Rinne) Rinne->AirJumped = s.AirJumped;
    if (auto* slot = SlashSlot()) {
        if (!s.Slash.Alive) {
            // SpareSlash holds at most one object.
            if (*slot) SpareSlash = std::move(*slot);
        } else {
            if (!*slot) *slot = SpareSlash ? std::move(SpareSlash) : std::make_unique<SlashEffect>(0, 0, true, 0, 0);
            (*slot)->X = s.Slash.X, (*slot)->Y = s.Slash.Y, (*slot)->Direction = s.Slash.Direction, (*slot)->Life = s.Slash.Life;
        }
    }
}
