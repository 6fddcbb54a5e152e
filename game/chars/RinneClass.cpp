/*
 * Rinne shares the heroes' slash through SlashSpecial but keeps the base walk and jump, so the
 * slash does not stop her; AirAction gives one -8.0 jump per stay in the air, rearmed whenever she
 * is on the ground.
 */
#include "game/chars/RinneClass.h"

RinneClass::RinneClass() { MaxSpeed = 3.3; }

RinneClass::~RinneClass() = default;

void RinneClass::Special(int32_t up, int32_t down, int32_t special) {
    SlashSpecial(Slash, *this, up, down, special);
}

// Jump runs first, so a press here overrides the speed gravity has just changed.
void RinneClass::AirAction(int32_t jump) {
    if (OnGround()) AirJumped = false;
    if (jump == 1 && !AirJumped && !OnGround()) {
        AirJumped = true;
        SpeedY = -8.0;
    }
    StepY = SpeedY;
}

void RinneClass::AnimateEffects() {
    if (Slash) Slash->Animate();
}

void RinneClass::DrawEffect() const {
    if (Slash) Slash->Draw();
}

void RinneClass::ClearEffect() { Slash.reset(); }

void RinneClass::ShiftBack() {
    CharClass::ShiftBack();
    if (Slash) Slash->X -= 640.0;
}
