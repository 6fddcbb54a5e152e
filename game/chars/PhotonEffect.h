// A heroine's shot: flies 6 pixels a frame, lights a lamp tile (turning it into a lit lamp) and
// shows a hit animation there, and vanishes on any other tile or when it leaves the view's range.
// X is a map x, Y a screen y (map y - 32).
#pragma once

#include <cstdint>

#include "game/chars/AttackDirection.h"

class PhotonEffect {
public:
    static constexpr int32_t Flying = 0;
    static constexpr int32_t Hitting = 1;
    static constexpr int32_t Finished = 2;

    PhotonEffect(double startX, double startY, bool facingRight, int32_t up, int32_t down);

    // One frame of flight and of its effect on the map; activateSound plays when a tile lights.
    void Advance(int32_t activateSound);
    // One frame of the hit animation (Frame, then State to Finished), run after the frame's
    // Advance by every frame the photon is shown: a photon that hit ends only through it.
    void Animate();
    // viewX is trunc(ViewX). The frame as animated: a hit shows the cell of the frame just counted,
    // on the frame it finishes as well.
    void Draw(int32_t viewX) const;

    double X;
    double Y;
    AttackDirection Direction;
    int32_t Frame = 0;  // hit frames shown, the current one included
    int32_t Cells[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t State = Flying;

private:
    // The tile under the centre (screen y turned back into map y).
    int32_t TileUnder() const;
};
