// The characters on hand-made courses: walking, jumping, collisions, the heroines' float and
// photons, the slash of the heroes and Rinne.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>
#include <memory>

#include "game_support.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "game/Map.h"
#include "game/chars/CharacterTable.h"
#include "game/chars/HeroClass.h"
#include "game/chars/HeroineClass.h"
#include "game/chars/RinneClass.h"
#include "game/chars/SlashEffect.h"
#include "manifest/DataManifest.h"

using namespace game_test;

namespace {

using CharsTest = PlayfieldTest;

// Fills columns [fromColumn, toColumn) of one row. For example, FillRow(15, 0, 12) clears the
// floor from column 12 on, so it ends at x 12 × 32 = 384.
void FillRow(int row, int code, int fromColumn = 0, int toColumn = MapColumns) {
    for (int column = fromColumn; column < toColumn; ++column) TileMap[row][column] = code;
}

// Runs idle frames until the character stands; false when it never does.
bool SettleOnGround(CharClass& c, int frames = 200) {
    for (int i = 0; i < frames; ++i) {
        RunFrame(c, {});
        if (c.OnGround()) return true;
    }
    return false;
}

// Frames with the jump held, its counter running 1, 2, 3, ... up to `held`.
void HoldJump(CharClass& c, int held, CharInput input = {}) {
    // The counter starts at 1 as a fresh press does. A character tells a new press (1) from a hold
    // (higher values), so a release frame with counter 0 is needed before another press.
    for (int counter = 1; counter <= held; ++counter) {
        input.Jump = counter;
        RunFrame(c, input);
    }
}

TEST_F(CharsTest, LandsOnePixelAboveTheTileAndSettlesInAFourFrameCycle) {
    auto c = CreateCharacter(0);
    ASSERT_TRUE(c->Jumping && c->Airborne);  // created in the air
    ASSERT_TRUE(SettleOnGround(*c));
    EXPECT_EQ(c->PosY + 21.0, 479.0);
    EXPECT_EQ(c->SpeedY, 0.0);
    const double cycle[] = {0.32, 0.64, 0.96, 0.0, 0.32, 0.64, 0.96, 0.0};
    for (double speed : cycle) {
        RunFrame(*c, {});
        EXPECT_NEAR(c->SpeedY, speed, 1e-12);
        EXPECT_EQ(c->PosY, 458.0);
        EXPECT_TRUE(c->OnGround());
    }
}

// Counter 1 does nothing. Counter 2 sets the speed to -6, and gravity of 0.32 in the same frame
// gives -5.68. At counter 6 the speed goes from -4.72 to -8.4, which is +0.32 gravity plus a boost
// of -4.
TEST_F(CharsTest, JumpStartsOnTheSecondHeldFrameAndBoostsOnTheSixth) {
    auto c = CreateCharacter(1);
    MuteCharacter(*c);
    PlaceOnFloor(*c, 320.0);
    RunFrame(*c, {.Jump = 1});
    EXPECT_TRUE(c->OnGround());
    RunFrame(*c, {.Jump = 2});
    EXPECT_TRUE(c->Jumping);
    // On the frame the jump starts, Jumping is set but Airborne is not yet.
    EXPECT_FALSE(c->Airborne);
    EXPECT_NEAR(c->SpeedY, -6.0 + 0.32, 1e-12);
    const double speeds[] = {-5.36, -5.04, -4.72, -8.4, -8.08};
    for (int counter = 3; counter <= 7; ++counter) {
        RunFrame(*c, {.Jump = counter});
        EXPECT_NEAR(c->SpeedY, speeds[counter - 3], 1e-9) << counter;
    }
    EXPECT_TRUE(c->Jumping);
}

// The long jump holds through the boost at counter 6. The short jump releases after counter 4, and
// the release frame only adds gravity (-5.04 + 0.32 = -4.72). The long jump must peak more than 40
// pixels higher (a smaller y).
TEST_F(CharsTest, ReleasingBeforeTheSixthFrameGivesTheShortJump) {
    auto longJump = CreateCharacter(1);
    auto shortJump = CreateCharacter(1);
    // Starts far below any reachable y, so the first minimum replaces it.
    double apex[2] = {1e9, 1e9};
    for (int which = 0; which < 2; ++which) {
        CharClass& c = which == 0 ? *longJump : *shortJump;
        MuteCharacter(c);
        PlaceOnFloor(c, 320.0);
        HoldJump(c, which == 0 ? 8 : 4);
        if (which == 1) {
            RunFrame(c, {});
            EXPECT_FALSE(c.Jumping);  // cut
            EXPECT_TRUE(c.Airborne);
            EXPECT_NEAR(c.SpeedY, -4.72, 1e-9);  // the cut keeps the speed
            HoldJump(c, 10);                     // a new hold: no boost in the air
        }
        for (int i = 0; i < 120 && !c.OnGround(); ++i) {
            apex[which] = std::min(apex[which], c.PosY);
            RunFrame(c, {});
        }
        EXPECT_TRUE(c.OnGround());
    }
    EXPECT_LT(apex[0], apex[1] - 40.0);
}

TEST_F(CharsTest, WalkingOffAnEdgeFallsAndCannotJump) {
    FillRow(15, 0, 12);  // floor ends at x 384
    auto c = CreateCharacter(0);
    MuteCharacter(*c);
    PlaceOnFloor(*c, 390.0);
    // Walks right from x 390, past the floor's end at 384, with the Right counter rising as a held
    // key.
    for (int i = 0; i < 10; ++i) RunFrame(*c, {.Right = i + 1});
    EXPECT_FALSE(c->Jumping);
    EXPECT_TRUE(c->Airborne);
    // A fresh press while falling off an edge starts no jump, so the speed stays downward.
    RunFrame(*c, {.Jump = 1});
    RunFrame(*c, {.Jump = 2});
    EXPECT_GT(c->SpeedY, 0.0);
    EXPECT_FALSE(c->Jumping);
}

TEST_F(CharsTest, GroundSpeedIsWholePixelsAndAirSpeedBuildsUp) {
    struct Case {
        int slot;
        double pixelsPerFrame;
    };
    // Slots 0 and 5 walk 2 pixels a frame, and slots 1 and 4 walk 3. A fresh Left while Right is
    // held zeroes the speed without changing the facing. Left alone then walks back the same whole
    // pixels.
    for (Case k : {Case{0, 2.0}, Case{1, 3.0}, Case{4, 3.0}, Case{5, 2.0}}) {
        auto c = CreateCharacter(k.slot);
        PlaceOnFloor(*c, 320.0);
        RunFrame(*c, {.Right = 1});
        EXPECT_EQ(c->PosX, 320.0 + k.pixelsPerFrame) << k.slot;
        EXPECT_TRUE(c->FacingRight);
        RunFrame(*c, {.Right = 2, .Left = 1});
        EXPECT_EQ(c->SpeedX, 0.0);
        EXPECT_EQ(c->PosX, 320.0 + k.pixelsPerFrame);
        EXPECT_TRUE(c->FacingRight);  // no speed: keeps facing
        RunFrame(*c, {.Left = 2});
        EXPECT_EQ(c->PosX, 320.0);
        EXPECT_FALSE(c->FacingRight);
    }
    auto c = CreateCharacter(1);
    // y 200 puts the character in the air without a jump, so air acceleration of 0.24 per frame
    // applies.
    c->PosY = 200.0;
    c->Jumping = false;
    const double air[] = {0.24, 0.48, 0.72};
    for (double speed : air) {
        RunFrame(*c, {.Right = 1});
        EXPECT_NEAR(c->SpeedX, speed, 1e-12);
    }
    const double x = c->PosX;
    // A fresh Left against a held Right leaves the air speed unchanged.
    RunFrame(*c, {.Right = 5, .Left = 1});
    EXPECT_NEAR(c->SpeedX, 0.72, 1e-12);
    EXPECT_EQ(c->PosX, x);  // trunc(0.72) moves nothing
    for (int i = 0; i < 20; ++i) RunFrame(*c, {.Right = 1});
    // 0.72 + 0.24 per frame would pass 3.3 after about eleven frames. The exact comparison shows
    // the cap is assigned, not accumulated.
    EXPECT_EQ(c->SpeedX, 3.3);
}

TEST_F(CharsTest, WallStopsTheStepAtTheTile) {
    TileMap[14][13] = 1;  // x 416..447 at foot height
    auto c = CreateCharacter(1);
    PlaceOnFloor(*c, 380.0);
    for (int i = 0; i < 20; ++i) RunFrame(*c, {.Right = 1});
    // The right edge at PosX + 15 stops at 415, one pixel left of the tile at 416. Speed and step
    // are both zeroed.
    EXPECT_EQ(c->PosX + 15.0, 415.0);
    EXPECT_EQ(c->SpeedX, 0.0);
    EXPECT_EQ(c->StepX, 0.0);
}

TEST_F(CharsTest, CeilingBumpReboundsAndEndsTheJump) {
    FillRow(12, 1);  // y 384..415
    auto c = CreateCharacter(1);
    c->PosX = 320.0;
    c->PosY = 441.0;  // head at 420
    c->SpeedY = -5.0;
    c->Jumping = true;
    c->Airborne = false;
    RunFrame(*c, {.Jump = 5});
    // Gravity is applied first (-5 + 0.32 = -4.68), and the bump then reverses and scales the
    // speed by -0.15, giving 0.702.
    EXPECT_NEAR(c->SpeedY, (-5.0 + 0.32) * -0.15, 1e-12);
    EXPECT_EQ(c->PosY - 21.0, 417.0);  // one pixel below the block
    EXPECT_FALSE(c->Jumping);
    EXPECT_TRUE(c->Airborne);
    RunFrame(*c, {.Jump = 6});
    // Counter 6 would be the boost frame, but after a bump only gravity is added: 0.702 + 0.32.
    EXPECT_NEAR(c->SpeedY, 0.702 + 0.32, 1e-9);  // no boost after a bump
}

TEST_F(CharsTest, SpringBouncesAndNeverCarries) {
    FillRow(13, 6);
    FillRow(14, 6);
    auto c = CreateCharacter(1);
    c->PosX = 320.0;
    c->PosY = 300.0;
    int bounces = 0;
    double lowest = 0.0;
    for (int i = 0; i < 120; ++i) {
        RunFrame(*c, {});
        // A bounce frame leaves SpeedY at exactly -12, so counting equal values counts bounces.
        if (c->SpeedY == -12.0) ++bounces;
        EXPECT_FALSE(c->OnGround());
        lowest = std::max(lowest, c->PosY);
    }
    EXPECT_GE(bounces, 2);
    EXPECT_LT(lowest, 480.0);
}

TEST_F(CharsTest, OneWayFloorCarriesFromAboveAndLetsThroughFromBelowAndInside) {
    FillRow(12, 2);  // y 384..415
    auto c = CreateCharacter(1);
    MuteCharacter(*c);
    PlaceOnFloor(*c, 320.0);
    // Thirty held frames rise through the one-way row from below. The later counters keep the hold
    // going, so landing never starts a new jump.
    HoldJump(*c, 30);  // rises through
    bool stoodOnPlatform = false;
    for (int i = 0; i < 80; ++i) {
        RunFrame(*c, {.Jump = 31 + i});
        // Feet at 383 rest just above the row's top at 384.
        if (c->OnGround() && c->PosY + 21.0 == 383.0) stoodOnPlatform = true;
    }
    EXPECT_TRUE(stoodOnPlatform);

    // Feet at 390, inside the row's y range 384..415. Falling from inside must pass through.
    c->PosY = 390.0 - 21.0;  // feet inside the platform row
    c->SpeedY = 2.0;
    c->Jumping = false;
    c->Airborne = true;
    RunFrame(*c, {});
    EXPECT_GT(c->PosY, 369.0);
    EXPECT_FALSE(c->OnGround());
}

TEST_F(CharsTest, OneWayGroundNeedsTheFeetOnTopAndCode11UnderTheRightCornerAFallingSpeed) {
    struct Case {
        int code;
        int column;  // 9 under the left corner only, 10 under the right corner only
        double feetY;
        double speedY;
        bool stands;
    };
    // Code 2 carries under either corner with feet at 319, just above the tile's top at 320. Code
    // 11 under the right corner carries only with a non-negative speed. Feet at 320 or 318 do not
    // count as on top. Code 1 stands even with the feet inside it, and code 3 never stands.
    const Case cases[] = {
        {2, 9, 319, -1.0, true},    {2, 10, 319, -1.0, true},  {11, 9, 319, -1.0, true},
        {11, 10, 319, -1.0, false}, {11, 10, 319, 0.0, true},  {2, 9, 320, 1.0, false},
        {11, 9, 318, 0.0, false},   {1, 10, 330, -1.0, true},  {3, 9, 319, 0.0, false},
    };
    for (const Case& k : cases) {
        MapReset();
        TileMap[10][k.column] = k.code;  // y 320..351
        auto c = CreateCharacter(1);
        // The corners are PosX ∓ 15. 305 lies in column 9 (288..319) and 335 in column 10
        // (320..351).
        c->PosX = 320.0;  // corners at 305 (column 9) and 335 (column 10)
        c->PosY = k.feetY - 21.0;
        c->SpeedY = k.speedY;
        c->StepX = c->StepY = 0.0;
        c->Jumping = false;
        c->Airborne = true;
        // Move alone, with no input, tests a single landing check.
        c->Move(false);
        EXPECT_EQ(c->OnGround(), k.stands) << k.code << " col " << k.column << " feet " << k.feetY;
    }
}

TEST_F(CharsTest, FloatLastsSixtyFramesAndPopsAtFortyEight) {
    SoundProbe probe;
    auto c = CreateCharacter(0);
    auto& heroine = static_cast<HeroineClass&>(*c);
    MuteCharacter(*c);
    c->Sounds[CharClass::SoundBurst] = probe.Handle();
    PlaceOnFloor(*c, 320.0);
    // A jump of three held frames and a release frame, then a fresh press in the air starts the
    // float.
    HoldJump(*c, 3);
    RunFrame(*c, {});
    RunFrame(*c, {.Jump = 1});  // a new press in the air
    ASSERT_TRUE(heroine.Floating);
    c->AnimateEffects();
    int frames = 1;
    int poppedAt = -1;
    int pops = 0;
    // The first float frame's effects are checked before the loop, so a pop on frame one would
    // count too.
    if (probe.Heard()) ++pops;
    while (heroine.Floating && frames < 100) {
        RunFrame(*c, {});
        if (heroine.Floating) ++frames;
        // Rising while floating never exceeds 2.3 pixels a frame.
        EXPECT_GE(c->SpeedY, -2.3);
        c->AnimateEffects();
        if (probe.Heard()) {
            ++pops;
            // FloatTime counts down from 60, so 60 - FloatTime is the float frame on which the
            // burst sounded.
            poppedAt = 60 - heroine.FloatTime;
        }
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(poppedAt, 48);
    EXPECT_EQ(heroine.FloatTime, 0);
    RunFrame(*c, {.Jump = 1});
    EXPECT_FALSE(heroine.Floating);  // spent until she stands
}

TEST_F(CharsTest, FloatRisesAtMostAtMaxSpeedAndAPressEndsIt) {
    auto c = CreateCharacter(2);
    auto& heroine = static_cast<HeroineClass&>(*c);
    MuteCharacter(*c);
    PlaceOnFloor(*c, 320.0);
    HoldJump(*c, 3);
    RunFrame(*c, {});
    RunFrame(*c, {.Jump = 1});
    for (int i = 0; i < 30; ++i) RunFrame(*c, {});
    // After 30 frames the rise has reached its cap exactly.
    EXPECT_EQ(c->SpeedY, -2.3);
    EXPECT_TRUE(heroine.Floating);
    RunFrame(*c, {.Jump = 1});
    EXPECT_FALSE(heroine.Floating);
    EXPECT_EQ(heroine.FloatTime, 0);
    RunFrame(*c, {});
    // Once a press has ended the float, a new press in the air does not restart it before she
    // stands.
    RunFrame(*c, {.Jump = 1});
    EXPECT_FALSE(heroine.Floating);
}

TEST_F(CharsTest, NoFloatBeforeStandingAndNoneForSayuriAlone) {
    for (int slot : {0, 5}) {
        auto c = CreateCharacter(slot);
        auto& heroine = static_cast<HeroineClass&>(*c);
        MuteCharacter(*c);
        if (slot == 5) {
            ASSERT_TRUE(SettleOnGround(*c));
            HoldJump(*c, 3);
            RunFrame(*c, {});
        } else {
            // Slot 0 has not stood since creation, so the press must not float. Slot 5 stands and
            // jumps first, and still gets no float.
            RunFrame(*c, {});  // still falling from where she was created
        }
        RunFrame(*c, {.Jump = 1});
        EXPECT_FALSE(heroine.Floating) << slot;
    }
}

TEST_F(CharsTest, PhotonsFlyStraightOrDiagonallyUpToThreeAtOnce) {
    auto c = CreateCharacter(0);
    auto& heroine = static_cast<HeroineClass&>(*c);
    PlaceOnFloor(*c, 320.0);
    c->FacingRight = true;
    c->Special(0, 0, 1);
    ASSERT_TRUE(heroine.Photons[0]);
    // The photon starts 6 pixels ahead of PosX and 32 above PosY (458 - 32 = 426).
    EXPECT_EQ(heroine.Photons[0]->X, 326.0);
    EXPECT_EQ(heroine.Photons[0]->Y, 426.0);
    c->Special(0, 0, 2);  // held: no new photon
    EXPECT_FALSE(heroine.Photons[1]);
    c->Special(1, 0, 1);
    ASSERT_TRUE(heroine.Photons[1]);
    // The up press aims at -π/4, so the 6-pixel offset splits into about 4.2426 on each axis.
    EXPECT_NEAR(heroine.Photons[1]->X, 320.0 + 6.0 * std::cos(-0.7853981633974483), 1e-9);
    EXPECT_NEAR(heroine.Photons[1]->Y, 426.0 - 4.2426, 1e-3);
    c->FacingRight = false;
    c->Special(0, 0, 1);
    ASSERT_TRUE(heroine.Photons[2]);
    EXPECT_NEAR(heroine.Photons[2]->X, 314.0, 1e-9);
    PhotonEffect* before[3] = {heroine.Photons[0].get(), heroine.Photons[1].get(),
                               heroine.Photons[2].get()};
    // With all three slots full, a fresh press replaces none of them.
    c->Special(0, 0, 1);  // all three slots taken
    for (int i = 0; i < 3; ++i) EXPECT_EQ(heroine.Photons[i].get(), before[i]);
}

TEST_F(CharsTest, PhotonLightsCode10OnceThenFinishesItsAnimation) {
    SoundProbe probe;
    auto c = CreateCharacter(0);
    auto& heroine = static_cast<HeroineClass&>(*c);
    MuteCharacter(*c);
    c->Sounds[CharClass::SoundActivate] = probe.Handle();
    PlaceOnFloor(*c, 320.0);
    c->FacingRight = true;
    TileMap[14][15] = 10;  // x 480..511, at the heroine's height
    c->Special(0, 0, 1);
    int frames = 1;
    // Each Special call with no press advances live photons one step, until the photon reaches and
    // lights the code-10 tile.
    while (TileMap[14][15] == 10 && frames < 100) {
        c->Special(0, 0, 0);
        ++frames;
    }
    EXPECT_EQ(TileMap[14][15], 11);
    ASSERT_TRUE(heroine.Photons[0]);
    EXPECT_EQ(heroine.Photons[0]->State, PhotonEffect::Hitting);
    // The photon stops at x 496, 16 pixels into the tile.
    EXPECT_EQ(heroine.Photons[0]->X, 496.0);
    EXPECT_EQ(heroine.Photons[0]->Y, 432.0);
    EXPECT_TRUE(probe.Heard());
    for (int i = 0; i < 29; ++i) {
        c->AnimateEffects();
        c->Special(0, 0, 0);
    }
    // The hit animation counts one AnimateEffects per frame, and the photon is dropped on the
    // thirtieth.
    EXPECT_TRUE(heroine.Photons[0]);  // 30 animated frames in all
    c->AnimateEffects();
    c->Special(0, 0, 0);
    EXPECT_FALSE(heroine.Photons[0]);

    // A photon that meets the already lit code 11 just vanishes. The tile stays 11 and no
    // activation sound plays.
    c->Special(0, 0, 1);  // a second photon meets the lit tile
    for (int i = 0; i < 40 && heroine.Photons[0]; ++i) c->Special(0, 0, 0);
    EXPECT_FALSE(heroine.Photons[0]);
    EXPECT_EQ(TileMap[14][15], 11);
    EXPECT_FALSE(probe.Heard());
}

TEST_F(CharsTest, PhotonVanishesOnOtherTilesAndOutOfRange) {
    struct Case {
        int code;
        bool facingRight;
        int framesAtMost;
    };
    // Tiles 2..8 columns ahead; out of range: 800 pixels right of the view, or left of it.
    const Case cases[] = {{1, true, 30}, {2, true, 30}, {6, true, 30}, {0, true, 100}, {0, false, 40}};
    for (const Case& k : cases) {
        MapReset();
        // The range is measured from ViewX. An empty course right of the view takes up to 100
        // frames and left of it up to 40, while each tile ends a photon within 30.
        ViewX = 96.0;
        if (k.code != 0) TileMap[14][15] = k.code;
        auto c = CreateCharacter(0);
        auto& heroine = static_cast<HeroineClass&>(*c);
        PlaceOnFloor(*c, 320.0);
        c->FacingRight = k.facingRight;
        c->Special(0, 0, 1);
        int frames = 1;
        while (heroine.Photons[0] && frames < 400) {
            c->Special(0, 0, 0);
            ++frames;
        }
        EXPECT_LE(frames, k.framesAtMost) << k.code;
        // Each count must land within 6 frames of its bound, so a photon that vanishes too early
        // also fails.
        EXPECT_GE(frames, k.framesAtMost - 6) << k.code;
        EXPECT_EQ(TileMap[14][15], k.code);
    }
}

// `after` is the tile code expected after the strike, and `rings` whether the probe sound plays.
struct StrikeCase {
    int code;
    bool facingRight;
    int up, down;
    int column, row;  // where the struck tile is, for a striker at (320, 200)
    int after;
    bool rings;
};

TEST_F(CharsTest, SlashStrikeBreaksCracksOrRings) {
    SoundProbe probe;
    // The striker at (320, 200) stands in column 10, row 6. The strike hits column 11 facing right
    // or 9 facing left, row 5 with up and row 7 with down. Code 1 breaks to 0, 8 cracks to 1, 9
    // stays and rings, and 2 and 10 are left silently.
    const StrikeCase cases[] = {
        {1, true, 0, 0, 11, 6, 0, false},  {8, true, 0, 0, 11, 6, 1, false},
        {9, true, 0, 0, 11, 6, 9, true},   {2, true, 0, 0, 11, 6, 2, false},
        {10, true, 0, 0, 11, 6, 10, false}, {1, false, 0, 0, 9, 6, 0, false},
        {1, true, 1, 0, 11, 5, 0, false},  {1, true, 0, 1, 11, 7, 0, false},
        {1, false, 1, 1, 9, 7, 0, false},
    };
    for (const StrikeCase& k : cases) {
        MapReset();
        TileMap[k.row][k.column] = k.code;
        SlashStrike(320.0, 200.0, k.facingRight, k.up, k.down, probe.Handle());
        EXPECT_EQ(TileMap[k.row][k.column], k.after) << k.code << " " << k.column << "," << k.row;
        EXPECT_EQ(probe.Heard(), k.rings) << k.code;
    }
}

TEST_F(CharsTest, SlashStrikeOutsideTheMapDoesNothing) {
    SoundProbe probe;
    const double points[][2] = {{10.0, 200.0}, {1900.0, 200.0}, {320.0, 10.0}, {320.0, 500.0}};
    for (int i = 0; i < 4; ++i) {
        MapReset();
        // Row 0 rings and columns 0 and 59 break. A strike clamped into the map instead of dropped
        // would show on these tiles.
        FillRow(0, 9);  // a strike clipped into row 0 would ring here
        for (int row = 0; row < MapRows; ++row) {
            TileMap[row][0] = 1;
            TileMap[row][59] = 1;
        }
        const bool right = i != 0;
        // Each point sits next to one edge and strikes one tile beyond it: i 0 faces left, i 2
        // strikes up and i 3 strikes down.
        SlashStrike(points[i][0], points[i][1], right, i == 2, i == 3, probe.Handle());
        EXPECT_EQ(TileMap[6][0], 1);
        EXPECT_EQ(TileMap[6][59], 1);
        EXPECT_FALSE(probe.Heard()) << i;
    }
}

TEST_F(CharsTest, HeroIsLockedForTwentyTwoFramesAfterASlash) {
    auto c = CreateCharacter(1);
    auto& hero = static_cast<HeroClass&>(*c);
    MuteCharacter(*c);
    PlaceOnFloor(*c, 320.0);
    c->FacingRight = true;
    TileMap[14][11] = 8;  // in front, at his height
    RunFrame(*c, {.Special = 1});
    // The slash hits column 11 at his height, cracking code 8 to 1.
    EXPECT_EQ(TileMap[14][11], 1);
    ASSERT_TRUE(hero.Slash);
    c->AnimateEffects();
    int locked = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const double x = c->PosX;
        // Right and Jump are held the whole time, and a fresh Special comes on the fourth locked
        // frame.
        RunFrame(*c, {.Right = frame + 1, .Jump = frame + 1, .Special = frame == 3 ? 1 : 0});
        // A frame counts as locked while he neither moves nor leaves the ground. The first free
        // frame ends the count.
        if (c->PosX == x && c->OnGround()) ++locked;
        else break;
        c->AnimateEffects();
    }
    EXPECT_EQ(locked, 22);
    EXPECT_EQ(TileMap[14][11], 1);  // the press during the slash struck nothing
    EXPECT_FALSE(hero.Slash);
    RunFrame(*c, {.Special = 1});
    EXPECT_TRUE(hero.Slash);
}

TEST_F(CharsTest, HeroSlashInTheAirKeepsHisSpeedUnderGravity) {
    auto c = CreateCharacter(3);
    auto& hero = static_cast<HeroClass&>(*c);
    c->PosY = 200.0;
    c->SpeedX = 2.0;
    c->SpeedY = -1.0;
    c->Jumping = false;
    c->Airborne = true;
    RunFrame(*c, {.Special = 1});
    ASSERT_TRUE(hero.Slash);
    RunFrame(*c, {.Left = 1, .Jump = 2});
    // During an air slash the held speed ignores Left. SpeedY gains two gravity steps, one in the
    // slash frame and one in this frame.
    EXPECT_EQ(c->SpeedX, 2.0);
    EXPECT_NEAR(c->SpeedY, -1.0 + 0.64, 1e-12);
}

TEST_F(CharsTest, RinneHasOneAirJumpAndSlashesWithoutLock) {
    auto c = CreateCharacter(4);
    auto& rinne = static_cast<RinneClass&>(*c);
    MuteCharacter(*c);
    PlaceOnFloor(*c, 320.0);
    // A single hold gives only the ground jump. The air jump needs a release and a fresh press.
    HoldJump(*c, 20);  // holding from the ground: only the ground jump
    EXPECT_FALSE(rinne.AirJumped);
    RunFrame(*c, {});
    RunFrame(*c, {.Jump = 1});
    EXPECT_EQ(c->SpeedY, -8.0);
    EXPECT_TRUE(rinne.AirJumped);
    RunFrame(*c, {});
    RunFrame(*c, {.Jump = 1});
    // The third press adds no jump, and two gravity frames give -8 + 0.64.
    EXPECT_NEAR(c->SpeedY, -8.0 + 0.64, 1e-12);  // the third press does nothing
    ASSERT_TRUE(SettleOnGround(*c));
    RunFrame(*c, {});
    // One frame standing resets AirJumped.
    EXPECT_FALSE(rinne.AirJumped);

    FillRow(15, 0, 12);  // off an edge, the air jump comes at once
    PlaceOnFloor(*c, 390.0);
    // Walks right off the floor's end at 384, stopping on the first airborne frame.
    for (int i = 0; i < 10 && c->OnGround(); ++i) RunFrame(*c, {.Right = 1});
    ASSERT_FALSE(c->OnGround());
    RunFrame(*c, {.Jump = 1});
    EXPECT_EQ(c->SpeedY, -8.0);

    PlaceOnFloor(*c, 200.0);
    RunFrame(*c, {.Special = 1});
    ASSERT_TRUE(rinne.Slash);
    RunFrame(*c, {.Right = 1});
    // A slash does not lock Rinne: she walks her full 3 pixels at once.
    EXPECT_EQ(c->PosX, 203.0);  // free to run
}

TEST_F(CharsTest, ShiftBackCarriesEffectsAlong) {
    auto heroine = CreateCharacter(0);
    auto hero = CreateCharacter(1);
    auto rinne = CreateCharacter(4);
    for (auto* c : {heroine.get(), hero.get(), rinne.get()}) {
        PlaceOnFloor(*c, 700.0);
        c->FacingRight = true;
        c->Special(0, 0, 1);
        c->ShiftBack();
        // ShiftBack moves a character 640 pixels left, from 700 to 60.
        EXPECT_EQ(c->PosX, 60.0);
    }
    // Each effect moves by the same 640: the photon spawned at 706 and the slash at 730, 30 pixels
    // ahead.
    EXPECT_EQ(static_cast<HeroineClass&>(*heroine).Photons[0]->X, 706.0 - 640.0);
    EXPECT_NEAR(static_cast<HeroClass&>(*hero).Slash->X, 730.0 - 640.0, 1e-9);
    EXPECT_NEAR(static_cast<RinneClass&>(*rinne).Slash->X, 730.0 - 640.0, 1e-9);
}

TEST_F(CharsTest, ClearEffectDropsShotsSlashAndFloat) {
    auto heroine = CreateCharacter(0);
    auto hero = CreateCharacter(1);
    auto& h = static_cast<HeroineClass&>(*heroine);
    PlaceOnFloor(*heroine, 320.0);
    heroine->Special(0, 0, 1);
    h.Floating = true;
    h.FloatTime = 30;
    heroine->ClearEffect();
    EXPECT_FALSE(h.Photons[0]);
    EXPECT_FALSE(h.Floating);
    EXPECT_EQ(h.FloatTime, 0);
    // SwapIn(true) refills FloatTime to 60, while SwapIn(false) leaves it at 0.
    heroine->SwapIn(false);
    EXPECT_EQ(h.FloatTime, 0);
    heroine->SwapIn(true);
    EXPECT_EQ(h.FloatTime, 60);

    PlaceOnFloor(*hero, 320.0);
    hero->Special(0, 0, 1);
    hero->ClearEffect();
    EXPECT_FALSE(static_cast<HeroClass&>(*hero).Slash);
}

// A sprite sheet whose sixteen cells are plain boxes of colour 0x10 * (cell + 1), 0x80, 0x40.
void WriteColouredSheet(const char* path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    KitClearScreen();
    const Data::CellCut& cut = Data::CharacterCut;
    // Each cell is drawn as a filled box whose red channel is 0x10 × (cell + 1), so a pixel's red
    // value identifies the cell.
    for (int cell = 0; cell < cut.Count; ++cell) {
        const int x = cut.CellX(cell), y = cut.CellY(cell);
        KitDrawBox(x, y, x + cut.CellW, y + cut.CellH, KitGetColor(0x10 * (cell + 1), 0x80, 0x40), 1);
    }
    ASSERT_TRUE(KitHeadlessSaveScreen(path));
}

// The cell shown at the character's screen point, or -1 for black.
int ShownCell(const CharClass& c, bool dark = false) {
    KitClearScreen();
    c.Draw(dark);
    const std::vector<uint32_t> screen = KitHeadlessReadScreen();
    // The sample point is the character's screen x and 30 pixels above PosY. After >> 8 the pixel
    // reads 0xRRGGBB.
    const int x = static_cast<int>(c.PosX - std::trunc(ViewX)), y = static_cast<int>(c.PosY) - 30;
    const uint32_t colour = screen[y * 640 + x] >> 8;
    if (colour == 0) return -1;
    // For example, red 0x60 gives 6 - 1, which is cell 5.
    return static_cast<int>(colour >> 16) / 0x10 - 1;
}

TEST_F(CharsTest, WalkCycleShowsEachCellEightFramesAndStandsStill) {
    WriteColouredSheet(Data::Kenta.Path);
    auto c = CreateCharacter(1);
    PlaceOnFloor(*c, 320.0);
    c->FacingRight = true;
    c->Animate();
    // The pose shown is cell 5 while standing and facing right.
    EXPECT_EQ(ShownCell(*c), 5);  // standing, facing right: AnimCount 1
    std::vector<int> shown;
    for (int frame = 0; frame < 38; ++frame) {
        RunFrame(*c, {.Right = frame + 1});
        c->Animate();
        shown.push_back(ShownCell(*c));  // AnimCount 2 .. 39
    }
    // The walk cycles through cells 4, 5, 6 and 7 for eight frames each. Cell 4 shows only six at
    // the start because the count begins at 2.
    const std::vector<int> expected = {4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6,
                                       6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 4, 4, 4, 4, 4, 4};
    EXPECT_EQ(shown, expected);
    RunFrame(*c, {.Left = 1});
    EXPECT_EQ(ShownCell(*c) / 4, 0);  // the left-facing row
    c->PosY = 200.0;                  // in the air: the standing pose
    c->Jumping = true;
    RunFrame(*c, {.Left = 2});
    EXPECT_EQ(ShownCell(*c), 1);
    // A dark draw shows black, and the white box after it must still read at full brightness.
    EXPECT_EQ(ShownCell(*c, true), -1);  // a black silhouette, and full brightness afterwards
    KitClearScreen();
    KitDrawBox(0, 0, 4, 4, KitGetColor(255, 255, 255), 1);
    EXPECT_EQ(KitHeadlessReadScreen()[0] >> 8, 0xFFFFFFu);
}

}  // namespace
