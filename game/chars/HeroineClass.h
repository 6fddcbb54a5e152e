// The heroines: slower runners who float under balloons for up to 60 frames once per stay in the
// air, and fire up to three photons that light code 10 tiles.
#pragma once

#include <memory>

#include "game/chars/CharClass.h"
#include "game/chars/PhotonEffect.h"

class HeroineClass : public CharClass {
public:
    static constexpr int32_t FullFloat = 60;
    static constexpr int32_t PhotonSlots = 3;

    HeroineClass();
    ~HeroineClass() override;

    void Special(int32_t up, int32_t down, int32_t special) override;
    void AirAction(int32_t jump) override;
    void AnimateEffects() override;
    void DrawEffect() const override;
    void ClearEffect() override;
    void ShiftBack() override;
    void SwapIn(bool grounded) override;

    int32_t FloatTime = 0;  // frames of float left; 0 means spent until she stands again
    bool Floating = false;
    std::unique_ptr<PhotonEffect> Photons[PhotonSlots];
    int32_t BalloonCells[6] = {-1, -1, -1, -1, -1, -1};

private:
    void DrawBalloons() const;
};

class SayuriClass : public HeroineClass {};
class MidoriClass : public HeroineClass {};

// Sayuri as she plays alone: the same shots, but no float.
class SayuriClass2 : public SayuriClass {
public:
    void AirAction(int32_t jump) override;
};
