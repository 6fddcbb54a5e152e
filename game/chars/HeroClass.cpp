/*
 * Movement and slash handling for Kenta and Daigo: each frame's step is taken from the speed left
 * after input, and a live Slash both blocks walk and jump input and is animated, drawn, cleared
 * and shifted along with him.
 */
#include "game/chars/HeroClass.h"

HeroClass::HeroClass() { MaxSpeed = 3.3; }

HeroClass::~HeroClass() = default;

void HeroClass::Walk(int32_t right, int32_t left) {
    StepX = 0.0;
    if (OnGround()) SpeedX = 0.0;
    // With a slash alive, the ground speed just zeroed is not changed by walk input, so on the
    // ground he stands still for the slash's whole life.
    if (!Slash) ApplyWalkInput(right, left);
    UpdateFacing();
    StepX = SpeedX;
}

void HeroClass::Jump(int32_t jump) {
    StepY = 0.0;
    if (!Slash) JumpControl(jump);
    SpeedY += Gravity;
    StepY = SpeedY;
}

void HeroClass::Special(int32_t up, int32_t down, int32_t special) {
    SlashSpecial(Slash, *this, up, down, special);
}

void HeroClass::AnimateEffects() {
    if (Slash) Slash->Animate();
}

void HeroClass::DrawEffect() const {
    if (Slash) Slash->Draw();
}

void HeroClass::ClearEffect() { Slash.reset(); }

void HeroClass::ShiftBack() {
    CharClass::ShiftBack();
    if (Slash) Slash->X -= 640.0;
}
