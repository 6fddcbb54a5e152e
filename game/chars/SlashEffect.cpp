/*
 * Builds, draws and strikes with the sword stroke. The constructor places the picture Reach pixels
 * along the attack heading. SlashStrike changes the map tile in front of the owner once.
 * SlashSpecial ties the two together through the owner's slash pointer, and the Life counted down
 * by Animate picks the cell that Draw shows.
 */
#include "game/chars/SlashEffect.h"

#include <cmath>
#include <numbers>

#include "game/DataPictures.h"
#include "game/Map.h"
#include "game/RunSounds.h"
#include "game/Trunc.h"
#include "game/chars/CharClass.h"
#include "game/chars/AttackDirection.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

namespace {

constexpr double Reach = 30.0;
constexpr int32_t ShownCells = 9;

}  // namespace

SlashEffect::SlashEffect(double startX, double startY, bool facingRight, int32_t up, int32_t down)
    : Direction(AttackDirectionOf(facingRight, up, down)) {
    const AttackHeading& heading = HeadingOf(Direction);
    X = startX + Reach * heading.Cos;
    Y = startY + Reach * heading.Sin;
    LoadCells(Data::Slash, Cells);
}

void SlashEffect::Draw() const {
    const double view = std::trunc(ViewX);
    // After the first Animate, Life 21 gives cell 0, and each cell lasts two frames; from Life 3
    // down the cell is 9 or more and nothing is drawn.
    const int32_t cell = (FullLife - 1 - Life) / 2;
    // A stroke to the left is flipped rather than turned upside down.
    const AttackHeading& heading = HeadingOf(Direction);
    const bool toRight = heading.Cos > 0.0;
    const double angle = toRight ? heading.Angle : heading.Angle - std::numbers::pi;
    if (cell < ShownCells) {
        KitDrawImageRotated(Trunc(X - view), Trunc(Y), 0.6, angle, Cells[cell], 1, toRight ? 0 : 1);
    }
}

void SlashStrike(double posX, double posY, bool facingRight, int32_t up, int32_t down,
                 int32_t ringSound) {
    // The struck tile is one 32-pixel step to the facing side of the owner's position, not where
    // the stroke picture sits.
    const double x = facingRight ? posX + 32.0 : posX - 32.0;
    double y = posY;
    if (up >= 1) y = posY - 32.0;
    if (down >= 1) y = posY + 32.0;
    // Positions outside the 1920 by 512 map are dropped before any map call.
    if (!(x >= 0.0 && x < 1920.0 && y >= 0.0 && y < 512.0)) return;
    // The second replace runs only when no hard block was found, so one strike either cracks a
    // hard block or breaks a block, never both.
    if (!MapReplaceTile(x, y, TileHardBlock, TileBlock)) MapReplaceTile(x, y, TileBlock, TileEmpty);
    // Steel is left unchanged by both replaces and only rings.
    if (MapGetTile(x, y) == TileSteel) PlayRunSound(ringSound);
}

void SlashSpecial(std::unique_ptr<SlashEffect>& slash, const CharClass& owner, int32_t up,
                  int32_t down, int32_t special) {
    if (special == 1 && !slash) {
        slash = std::make_unique<SlashEffect>(std::trunc(owner.PosX), std::trunc(owner.PosY) - 32.0,
                                              owner.FacingRight, up, down);
        // The strike uses the untruncated position while the picture uses truncated ones, so both
        // can differ by a fraction of a pixel.
        SlashStrike(owner.PosX, owner.PosY, owner.FacingRight, up, down,
                    owner.Sounds[CharClass::SoundRing]);
    }
    // Drops a finished slash only after the creation test, so the next press can make a new one
    // from the following frame.
    if (slash && slash->Finished()) slash.reset();
}
