// The short sword stroke of the heroes and Rinne. The stroke itself is only a picture; the tile it
// breaks is struck once, when it is created (SlashStrike). X is a map x, Y a screen y.
#pragma once

#include <cstdint>
#include <memory>

#include "game/chars/AttackDirection.h"

class CharClass;

class SlashEffect {
public:
    static constexpr int32_t FullLife = 22;

    SlashEffect(double startX, double startY, bool facingRight, int32_t up, int32_t down);

    bool Finished() const { return Life <= 0; }
    // Counts Life down, once in every frame the slash is shown: the slash ends only through it.
    void Animate() { Life -= 1; }
    // The stroke's cells two frames each, then nothing, as of the frame just animated.
    void Draw() const;

    double X;
    double Y;
    AttackDirection Direction;
    int32_t Cells[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t Life = FullLife;
};

// The tile in front of the owner (above or below with up or down held, down winning): 1 breaks,
// 8 cracks into 1, 9 rings. Outside the map nothing happens.
void SlashStrike(double posX, double posY, bool facingRight, int32_t up, int32_t down,
                 int32_t ringSound);

// The slash attack shared by the heroes and Rinne: on a special press (counter 1) with no live
// slash, create one in front of the owner and strike the map; then drop a finished slash. The
// finished test comes second, so a new slash needs one more frame.
void SlashSpecial(std::unique_ptr<SlashEffect>& slash, const CharClass& owner, int32_t up,
                  int32_t down, int32_t special);
