/*
 * Runs one photon through three states. Advance moves a Flying photon along its heading and, on
 * lighting a lamp tile, snaps it to that tile's centre as Hitting. Animate counts Hitting frames
 * until Finished. Draw shows a trail with the flying cell, or the hit cell for the counted frame.
 * Y is kept in screen terms, so each map lookup adds 32.
 */
#include "game/chars/PhotonEffect.h"

#include <cmath>

#include "game/DataPictures.h"
#include "game/Map.h"
#include "game/RunSounds.h"
#include "game/Trunc.h"
#include "game/chars/AttackDirection.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

namespace {

constexpr double FlightSpeed = 6.0;
constexpr double TrailLength = 60.0;
constexpr int32_t HitFrames = 30;
constexpr int32_t FlyingCell = 2;

}  // namespace

PhotonEffect::PhotonEffect(double startX, double startY, bool facingRight, int32_t up, int32_t down)
    : X(startX), Y(startY), Direction(AttackDirectionOf(facingRight, up, down)) {
    LoadCells(Data::Photon, Cells);
}

int32_t PhotonEffect::TileUnder() const { return MapGetTile(X, Y + 32.0); }

void PhotonEffect::Advance(int32_t activateSound) {
    if (State == Flying) {
        const AttackHeading& heading = HeadingOf(Direction);
        X += FlightSpeed * heading.Cos;
        Y += FlightSpeed * heading.Sin;
    }
    // Only the first lighting while Flying switches to Hitting and plays the sound; the State test
    // keeps a later replace from doing either again.
    if (MapReplaceTile(X, Y + 32.0, TileLamp, TileLitLamp) && State == Flying) {
        State = Hitting;
        // Snaps to the centre of the 32-pixel cell: X 75.9 truncates to 75, 75 / 32 = 2, giving 64
        // + 16 = 80.
        X = 32 * (Trunc(X) / 32) + 16;
        Y = 32 * (Trunc(Y) / 32) + 16;
        PlayRunSound(activateSound);
    }
    const double view = std::trunc(ViewX);
    // The flight ends once X leaves the range from the truncated view to 800 pixels right of it.
    if (State == Flying && (X < view || X > view + 800.0)) State = Finished;
    if (State == Flying && TileUnder() != TileEmpty) State = Finished;
}

void PhotonEffect::Animate() {
    if (State != Hitting) return;
    Frame += 1;
    if (Frame >= HitFrames) State = Finished;
}

void PhotonEffect::Draw(int32_t viewX) const {
    if (State == Flying) {
        const AttackHeading& heading = HeadingOf(Direction);
        KitDrawLine(Trunc(X) - viewX, Trunc(Y), Trunc(X - TrailLength * heading.Cos) - viewX,
                    Trunc(Y - TrailLength * heading.Sin), KitGetColor(255, 255, 255), 4);
        KitDrawImageRotated(Trunc(X) - viewX, Trunc(Y), 1.0, heading.Angle, Cells[FlyingCell], 1, 0);
    } else if (Frame > 0) {
        // Frames 1..3 show cell 0 and 4..6 cell 1, so the 30 hit frames run through cells 0 to 9.
        KitDrawImageRotated(Trunc(X) - viewX, Trunc(Y), 1.0, 0.0, Cells[(Frame - 1) / 3], 1, 0);
    }
}
