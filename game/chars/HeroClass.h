// Kenta and Daigo: fast runners without an air action whose slash breaks the tile in front of
// them. While the slash is shown they can neither steer nor jump.
#pragma once

#include <memory>

#include "game/chars/CharClass.h"
#include "game/chars/SlashEffect.h"

class HeroClass : public CharClass {
public:
    HeroClass();
    ~HeroClass() override;

    void Walk(int32_t right, int32_t left) override;
    void Jump(int32_t jump) override;
    void Special(int32_t up, int32_t down, int32_t special) override;
    void AnimateEffects() override;
    void DrawEffect() const override;
    void ClearEffect() override;
    // The live slash moves along with him, so that it stays where it was struck on the screen.
    void ShiftBack() override;

    std::unique_ptr<SlashEffect> Slash;
};

class KentaClass : public HeroClass {};
class DaigoClass : public HeroClass {};
