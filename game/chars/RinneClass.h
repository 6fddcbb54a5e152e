// Rinne: a hero's speed and slash, but free to run and jump while the slash is shown, and one
// stronger jump in the air per stay off the ground.
#pragma once

#include <memory>

#include "game/chars/CharClass.h"
#include "game/chars/SlashEffect.h"

class RinneClass : public CharClass {
public:
    RinneClass();
    ~RinneClass() override;

    void Special(int32_t up, int32_t down, int32_t special) override;
    void AirAction(int32_t jump) override;
    void AnimateEffects() override;
    void DrawEffect() const override;
    void ClearEffect() override;
    // The live slash moves along with her, so that it stays where it was struck on the screen.
    void ShiftBack() override;

    bool AirJumped = false;
    std::unique_ptr<SlashEffect> Slash;
};
