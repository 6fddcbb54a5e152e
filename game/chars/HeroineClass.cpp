#include "game/chars/HeroineClass.h"

#include <cmath>
#include <initializer_list>

#include "game/DataPictures.h"
#include "game/Map.h"
#include "game/RunSounds.h"
#include "game/Trunc.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

namespace {

constexpr double FloatLift = 0.64;
constexpr int32_t BurstAt = 48;  // frames of float used when the balloons pop

}  // namespace

HeroineClass::HeroineClass() {
    MaxSpeed = 2.3;
    LoadCells(Data::Balloons, BalloonCells);
}

HeroineClass::~HeroineClass() = default;

// A photon made here is advanced in the same call; a finished one is dropped only afterwards, so
// it still counts against the three until then.
void HeroineClass::Special(int32_t up, int32_t down, int32_t special) {
    if (special == 1) {
        for (auto& photon : Photons) {
            if (photon) continue;
            photon = std::make_unique<PhotonEffect>(std::trunc(PosX), std::trunc(PosY) - 32.0,
                                                    FacingRight, up, down);
            break;
        }
    }
    for (auto& photon : Photons) {
        if (!photon) continue;
        photon->Advance(Sounds[SoundActivate]);
        if (photon->State == PhotonEffect::Finished) photon.reset();
    }
}

void HeroineClass::AirAction(int32_t jump) {
    if (OnGround()) {
        FloatTime = FullFloat;
        Floating = false;
    }
    if (Floating) {
        FloatTime -= 1;
        SpeedY -= FloatLift;
        if (SpeedY < -MaxSpeed) SpeedY = -MaxSpeed;
        if (jump == 1 || FloatTime == 0) {
            Floating = false;
            FloatTime = 0;
        }
    } else if (jump == 1 && FloatTime > 0 && !OnGround()) {
        Floating = true;
    }
    StepY = SpeedY;
}

// The balloons burst with a sound in the frame they are shown burst, whether painted or not.
void HeroineClass::AnimateEffects() {
    if (Floating && FullFloat - FloatTime == BurstAt) PlayRunSound(Sounds[SoundBurst]);
    for (auto& photon : Photons) {
        if (photon) photon->Animate();
    }
}

void HeroineClass::DrawEffect() const {
    if (Floating) DrawBalloons();
    const int32_t view = Trunc(ViewX);
    for (const auto& photon : Photons) {
        if (photon) photon->Draw(view);
    }
}

void HeroineClass::DrawBalloons() const {
    const int32_t used = FullFloat - FloatTime;
    const int x = Trunc(PosX) - Trunc(ViewX);
    const int y = Trunc(PosY) - 64;
    const int32_t cell = used <= BurstAt ? (used / 10) % 3 : 3 + (used - BurstAt) / 4;
    for (int dx : {-7, 7, 0}) KitDrawImageRotated(x + dx, y, 1.3, 0.0, BalloonCells[cell], 1, 0);
}

void HeroineClass::ClearEffect() {
    for (auto& photon : Photons) photon.reset();
    FloatTime = 0;
    Floating = false;
}

void HeroineClass::ShiftBack() {
    CharClass::ShiftBack();
    for (auto& photon : Photons) {
        if (photon) photon->X -= 640.0;
    }
}

void HeroineClass::SwapIn(bool grounded) {
    if (grounded) FloatTime = FullFloat;
}

void SayuriClass2::AirAction(int32_t /*jump*/) {}
