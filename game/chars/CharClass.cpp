/*
 * Runs a character through one frame of movement. Walk and Jump turn the hold counters into speeds
 * and set this frame's planned step (StepX, StepY). Move then spends that step against the tile
 * map, and each probe may shorten it. Finally Move sets Jumping and Airborne from what lies under
 * the feet. Move relies on Walk and Jump having set the step in the same frame, and Draw only
 * reads the state they leave.
 */
#include "game/chars/CharClass.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

#include "game/Map.h"
#include "game/RunSounds.h"
#include "game/Trunc.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

namespace {

constexpr double WalkAccel = 0.24;
constexpr double JumpSpeed = -6.0;
constexpr double JumpBoost = 4.0;
constexpr double SpringSpeed = -12.0;
constexpr double CeilingRebound = -0.15;
// The collision box reaches 15 pixels to either side of the centre and 21 up and down, so it is 30
// by 42.
constexpr double HalfWidth = 15.0;
constexpr double HalfHeight = 21.0;

}  // namespace

// Fails the build if the manifest's effects are reordered, because Sounds is filled in manifest
// order.
static_assert(Data::Effects[CharClass::SoundRing] == Data::RingEffect &&
              Data::Effects[CharClass::SoundActivate] == Data::LampEffect &&
              Data::Effects[CharClass::SoundJump] == Data::JumpEffect &&
              Data::Effects[CharClass::SoundBurst] == Data::BalloonPopEffect,
              "the sound indices are places in the manifest's list of effects");

CharClass::CharClass() {
    for (size_t i = 0; i < std::size(Data::Effects); ++i) Sounds[i] = KitLoadSound(Data::Effects[i], 3, -1);
}

void CharClass::Walk(int32_t right, int32_t left) {
    StepX = 0.0;
    // On the ground the speed starts from zero each frame, so releasing stops the character at
    // once. In the air the speed carries over.
    if (OnGround()) SpeedX = 0.0;
    ApplyWalkInput(right, left);
    UpdateFacing();
    StepX = SpeedX;
}

// On the ground any nonzero sum snaps to full speed: holding right gives 0 + 0.24, which becomes
// MaxSpeed. Holding both gives 0, so the character stands. In the air the speed changes by 0.24 a
// frame and is clamped to ±MaxSpeed.
void CharClass::ApplyWalkInput(int32_t right, int32_t left) {
    if (right >= 1) SpeedX += WalkAccel;
    if (left >= 1) SpeedX -= WalkAccel;
    if (!OnGround()) {
        if (SpeedX > MaxSpeed) SpeedX = MaxSpeed;
        if (SpeedX < -MaxSpeed) SpeedX = -MaxSpeed;
    } else if (SpeedX > 0.0) {
        SpeedX = MaxSpeed;
    } else if (SpeedX < 0.0) {
        SpeedX = -MaxSpeed;
    }
}

void CharClass::UpdateFacing() {
    // Speeds between -0.24 and 0.24 keep the old facing.
    if (SpeedX >= WalkAccel) FacingRight = true;
    if (SpeedX <= -WalkAccel) FacingRight = false;
}

void CharClass::Jump(int32_t jump) {
    StepY = 0.0;
    JumpControl(jump);
    // Gravity comes after the jump control, so a jump's first step is -6 + 0.32 = -5.68.
    SpeedY += Gravity;
    StepY = SpeedY;
}

void CharClass::JumpControl(int32_t jump) {
    // The start fires on the second held frame and the boost on the sixth, and only while the jump
    // is uncut. A release (0) cuts the jump, and from then on no boost applies.
    if (jump == 2 && OnGround()) {
        Jumping = true;
        SpeedY = JumpSpeed;
        PlayRunSound(Sounds[SoundJump]);
    } else if (jump == 6 && Jumping && !Airborne) {
        SpeedY -= JumpBoost;
    } else if (jump == 0 && Jumping) {
        Jumping = false;
        Airborne = true;
    }
}

void CharClass::Move(bool /*inverted*/) {
    // Vertical comes first, so the horizontal probes use the new PosY. The ground state is judged
    // after both moves.
    MoveVertically();
    MoveHorizontally();
    if (StandsOnGround()) {
        Jumping = false;
        Airborne = false;
    } else if (!Jumping) {
        Airborne = true;
    }
}

// Each probe may shorten StepY in place, so the later probes of the frame see the shorter step.
void CharClass::MoveVertically() {
    const double xs[3] = {PosX - HalfWidth, PosX, PosX + HalfWidth};
    for (double x : xs) {
        double vx = 0.0;
        if (MapHitSolid(x, PosY + HalfHeight, vx, StepY) == HitLanded ||
            MapHitFloorOnly(x, PosY + HalfHeight, vx, StepY) == HitOneWay) {
            SpeedY = 0.0;
        }
    }
    for (double x : xs) {
        double vx = 0.0;
        if (MapHitSolid(x, PosY - HalfHeight, vx, StepY) == HitUp ||
            MapHitCeilingOnly(x, PosY - HalfHeight, vx, StepY) == HitOneWay) {
            // A bump turns the speed around and scales it: -5 becomes 0.75 downwards. Clearing
            // Jumping stops any later boost.
            SpeedY = SpeedY * CeilingRebound;
            Jumping = false;
        }
    }
    // The bounce shows from the next frame: only the speed changes here.
    for (double x : {PosX - HalfWidth, PosX + HalfWidth}) {
        double vx = 0.0;
        // Springs are probed only at the two edges. A speed already zeroed this frame, for example
        // by a landing in the first loop, does not launch.
        if (MapHitSolid(x, PosY + HalfHeight, vx, StepY) == HitSpring && SpeedY != 0.0) {
            SpeedY = SpringSpeed;
        }
    }
    // Positions move in whole pixels toward zero: a step of 5.68 moves 5, and -0.9 moves 0. The
    // speed keeps its fraction.
    PosY += std::trunc(StepY);
}

void CharClass::MoveHorizontally() {
    for (double y : {PosY + HalfHeight, PosY, PosY - HalfHeight}) {
        // vy is reset before each probe, because each probe takes it by reference.
        double vy = 0.0;
        if (MapHitSolid(PosX - HalfWidth, y, StepX, vy) == HitLeft ||
            MapHitLeftOnly(PosX - HalfWidth, y, StepX, vy) == HitOneWay) {
            SpeedX = 0.0;
        }
        vy = 0.0;
        if (MapHitSolid(PosX + HalfWidth, y, StepX, vy) == HitRight ||
            MapHitRightOnly(PosX + HalfWidth, y, StepX, vy) == HitOneWay) {
            SpeedX = 0.0;
        }
    }
    PosX += std::trunc(StepX);
}

// One pixel below the feet. A one-way tile only carries feet that rest exactly on its top edge;
// a lit lamp under the right corner alone does not carry a character still rising.
bool CharClass::StandsOnGround() const {
    const double left = PosX - HalfWidth;
    const double right = PosX + HalfWidth;
    const double probeY = PosY + 22.0;
    const int32_t atLeft = MapGetTile(left, probeY);
    const int32_t atRight = MapGetTile(right, probeY);
    // True only when PosY + 22 starts a new 32-pixel row. With PosY 106, 127/32 truncates to 3 and
    // 128/32 to 4.
    const bool onTop =
        std::trunc((PosY + 21.0) / 32.0) != std::trunc((PosY + 22.0) / 32.0);

    if (IsSolidCode(atLeft) || IsSolidCode(atRight)) return true;
    if ((atLeft == TileFloor || atRight == TileFloor) && onTop) return true;
    if (atLeft == TileLitLamp && onTop) return true;
    return atRight == TileLitLamp && onTop && SpeedY >= 0.0;
}

void CharClass::AirAction(int32_t /*jump*/) {}

void CharClass::Draw(bool dark) const {
    const int facing = FacingRight ? 1 : 0;
    // Walking on the ground cycles four pictures, 8 frames each, with 4 added when facing right.
    // Otherwise it shows picture 1 or 5. For example, AnimCount 27 facing right gives (27/8)%4 + 4
    // = 7.
    const int cell = (OnGround() && StepX != 0.0) ? (AnimCount / 8) % 4 + 4 * facing : 1 + 4 * facing;
    if (dark) KitSetDrawBright(0, 0, 0);
    KitDrawImageRotated(Trunc(PosX) - Trunc(ViewX), Trunc(PosY) - 30, 2.0, 0.0, Cells[cell], 1, 0);
    KitSetDrawBright(255, 255, 255);
}

// Moves the character back one 640-pixel screen.
void CharClass::ShiftBack() { PosX -= 640.0; }

void CharClass::SwapIn(bool /*grounded*/) {}
