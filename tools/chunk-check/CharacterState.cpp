/*
 * Copies a character's search-relevant state out of a live game character, writes it back, and
 * hashes the copy. CharacterAccess resolves the character's concrete class once with dynamic_cast.
 * Save reads the shared motion and the class-specific float, photon, air-jump and slash fields.
 * Load writes them back, parking effect objects a state lacks in spare pools and reusing them when
 * a later state has the effect again, so replaying many states allocates little.
 */
#include "CharacterState.h"

#include <cmath>
#include <cstring>

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    // The constant and shifts follow the boost hash_combine pattern. The result depends on the
    // order of Mix calls, so equal states hash alike only while fields are mixed in the same
    // order.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t Bits(double d) {
    uint64_t b;
    // memcpy reads the bit pattern without breaking aliasing rules. For example 0.0 and -0.0 have
    // different bits and so hash differently.
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Speeds reached along different input orders differ in their last bits (0.24 + 0.24 - 0.24 is
// not 0.24); counting those as different states would multiply the search without changing any
// truncated step, so speeds are compared to a millionth.
uint64_t Rounded(double d) { return uint64_t(std::llround(d * 1e6)); }

uint64_t HashEffect(uint64_t h, const EffectState& e) {
    // A dead effect still mixes a value, so its stale coordinates never reach the hash while its
    // array position still shifts the result.
    if (!e.Alive) return Mix(h, 0);
    h = Mix(h, Bits(e.X));
    h = Mix(h, Bits(e.Y));
    h = Mix(h, Bits(HeadingOf(e.Direction).Angle));
    return Mix(h, uint64_t(e.Frame) << 32 | uint64_t(uint32_t(e.State)) << 8 | uint64_t(uint32_t(e.Life)));
}

}  // namespace

uint64_t CharacterState::Hash() const {
    uint64_t h = 0;
    h = Mix(h, Bits(PosX));
    h = Mix(h, Bits(PosY));
    h = Mix(h, Rounded(SpeedX));
    h = Mix(h, Rounded(SpeedY));
    h = Mix(h, uint64_t(FacingRight) | uint64_t(Jumping) << 1 | uint64_t(Airborne) << 2 | uint64_t(Floating) << 3 |
                   uint64_t(AirJumped) << 4 | uint64_t(uint32_t(FloatTime)) << 8);
    // Photons are mixed in array order, so the same photons in different slots give different
    // keys.
    for (const auto& p : Photons) h = HashEffect(h, p);
    return HashEffect(h, Slash);
}

bool CharacterState::HasEffects() const {
    for (const auto& p : Photons)
        if (p.Alive) return true;
    return Slash.Alive;
}

CharacterAccess::CharacterAccess(CharClass& character)
    : Character(character),
      Heroine(dynamic_cast<HeroineClass*>(&character)),
      Hero(dynamic_cast<HeroClass*>(&character)),
      Rinne(dynamic_cast<RinneClass*>(&character)) {}

bool CharacterAccess::CanFloat() const {
    return Heroine != nullptr && dynamic_cast<SayuriClass2*>(&Character) == nullptr;
}

std::unique_ptr<SlashEffect>* CharacterAccess::SlashSlot() const {
    if (Hero) return &Hero->Slash;
    if (Rinne) return &Rinne->Slash;
    return nullptr;
}

CharacterState CharacterAccess::Save() const {
    CharacterState s;
    const CharClass& c = Character;
    // Assigning through the CharMotion base copies only the motion fields shared by every
    // character.
    static_cast<CharMotion&>(s) = c.Motion();
    if (Heroine) {
        s.FloatTime = Heroine->FloatTime;
        s.Floating = Heroine->Floating;
        for (int i = 0; i < 3; ++i)
            if (const auto& p = Heroine->Photons[i])
                s.Photons[i] = EffectState{p->X, p->Y, p->Frame, p->State, 0, p->Direction, true};
    }
    if (Rinne) s.AirJumped = Rinne->AirJumped;
    if (auto* slot = SlashSlot(); slot && *slot) {
        const SlashEffect& e = **slot;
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
        for (int i = 0; i < 3; ++i) {
            auto& slot = Heroine->Photons[i];
            const EffectState& e = s.Photons[i];
            if (!e.Alive) {
                // Moving the photon out leaves the slot null, so the character no longer has that
                // photon.
                if (slot) SparePhotons.push_back(std::move(slot));
                continue;
            }
            if (!slot) {
                if (SparePhotons.empty()) {
                    // The fresh photon starts at the saved spot, and the assignment below then
                    // sets its remaining saved fields.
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
            // Only one spare slash is held.
            if (*slot) SpareSlash = std::move(*slot);
        } else {
            if (!*slot) *slot = SpareSlash ? std::move(SpareSlash) : std::make_unique<SlashEffect>(0, 0, true, 0, 0);
            (*slot)->X = s.Slash.X, (*slot)->Y = s.Slash.Y, (*slot)->Direction = s.Slash.Direction, (*slot)->Life = s.Slash.Life;
        }
    }
}
