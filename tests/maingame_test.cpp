// The main game scene: set-up by mode, the swap of a pair, pushing and limiting the view, players
// going out, the end of a run and the goal of a challenge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/Bgm.h"
#include "frame/SceneClass.h"
#include "game_support.h"
#include "game/GameMode.h"
#include "game/GameState.h"
#include "game/Map.h"
#include "game/S_MainGameClass.h"
#include "game/chars/HeroineClass.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "manifest/DataManifest.h"

using namespace game_test;

namespace {

// Every chunk of the pool: an empty screen over a solid floor, with one marker code so that the
// tests can tell which chunk came in.
void WriteFlatChunk(int number, int marker) {
    std::ofstream out(Data::ChunkPath(number));
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 20; ++column) {
            int code = row == 14 ? 9 : 0;
            if (row == 0 && column == 0) code = marker;
            out << code << ' ';
        }
        out << '\n';
    }
}

class MainGameTest : public PlayfieldTest {
protected:
    void SetUp() override {
        PlayfieldTest::SetUp();
        for (int number = 0; number < 36; ++number) WriteFlatChunk(number, 2);
        WriteFlatChunk(100, 4);
    }
    void TearDown() override {
        Scene.Leave();
        ResetGameState();
        PlayfieldTest::TearDown();
    }

    void Start(int32_t mode) {
        GameMode = mode;
        Scene.Enter();
    }
    // One frame with the listed actions of one player held (counters run on), others released.
    void Frame(std::initializer_list<std::pair<int, int>> held = {}) {
        int32_t next[PlayerCount][ActionCount] = {};
        for (auto [player, action] : held) next[player][action] = InputState.ActionHold[player][action] + 1;
        std::memcpy(InputState.ActionHold, next, sizeof next);
        Scene.Update();
        Scene.Draw();
    }
    CharClass& Player(int player) { return *Scene.Character(Scene.PlayerSlot(player)); }

    S_MainGameClass Scene;
};

struct ModeCase {
    int32_t mode;
    int32_t slots[4];
    bool pairSwap;
    int32_t goal;
    int32_t modeAfter;
};

TEST_F(MainGameTest, EnterAssignsCharactersGoalsAndSwapByMode) {
    const ModeCase cases[] = {
        {0, {0, -1, -1, -1}, true, -1, 0},      {1, {0, 2, -1, -1}, true, -1, 1},
        {21, {0, 1, -1, -1}, false, -1, 2},     {503, {2, -1, 4, -1}, false, -1, 2},
        {5432, {1, 2, 3, 4}, false, -1, 2},     {12, {1, 0, -1, -1}, false, -1, 2},
        {10000, {0, -1, -1, -1}, true, 6, 10000}, {10001, {0, -1, -1, -1}, true, 10, 10001},
        {10003, {0, -1, -1, -1}, false, 10, 10003}, {10004, {1, -1, -1, -1}, false, 10, 10004},
        {10005, {0, -1, -1, -1}, true, 20, 10005}, {10006, {0, -1, -1, -1}, true, 10, 10006},
        {10007, {2, -1, -1, -1}, true, 20, 10007}, {10008, {4, -1, -1, -1}, false, 25, 10008},
        {10009, {5, -1, -1, -1}, false, 10, 10009},
    };
    for (const ModeCase& k : cases) {
        SCOPED_TRACE(k.mode);
        Start(k.mode);
        for (int player = 0; player < 4; ++player) EXPECT_EQ(Scene.PlayerSlot(player), k.slots[player]);
        EXPECT_EQ(Scene.SwapsPairs(), k.pairSwap);
        EXPECT_EQ(Scene.Goal(), k.goal);
        EXPECT_EQ(GameMode, k.modeAfter);
        EXPECT_EQ(ViewX, 96.0);
        EXPECT_EQ(TotalDistance, 96.0);
        EXPECT_EQ(ScrollSpeed, 0.0);
        EXPECT_EQ(Scene.Fog(), 0);
        EXPECT_EQ(TileMap[1][40], k.mode == 10000 ? 4 : 2);  // the first chunk waits off screen
        EXPECT_EQ(TileMap[5][10], 0);
        EXPECT_EQ(TileMap[15][10], 9);
        for (int slot = 0; slot < CharacterSlots; ++slot) ASSERT_NE(Scene.Character(slot), nullptr);
        Scene.Leave();
        for (int slot = 0; slot < CharacterSlots; ++slot) EXPECT_EQ(Scene.Character(slot), nullptr);
    }
}

TEST_F(MainGameTest, SwapHandsOverPositionMotionAndAirStateOncePerPress) {
    Start(0);
    for (int i = 0; i < 60; ++i) Frame();
    CharClass& heroine = Player(0);
    ASSERT_TRUE(heroine.OnGround());
    Frame({{0, ActRight}, {0, ActJump}});
    Frame({{0, ActRight}, {0, ActJump}});  // jump starts
    const double x = heroine.PosX, y = heroine.PosY, vx = heroine.SpeedX, vy = heroine.SpeedY;
    Frame({{0, ActRight}, {0, ActJump}, {0, ActChange}});
    ASSERT_EQ(Scene.PlayerSlot(0), 1);
    CharClass& hero = Player(0);
    // The heroine moved once more in this frame before handing over.
    EXPECT_EQ(hero.PosX, heroine.PosX);
    EXPECT_EQ(hero.PosY, heroine.PosY);
    EXPECT_EQ(hero.SpeedX, heroine.SpeedX);
    EXPECT_EQ(hero.SpeedY, heroine.SpeedY);
    EXPECT_NE(hero.PosY, y);
    EXPECT_NE(hero.PosX, x);
    EXPECT_NE(hero.SpeedY, vy);
    EXPECT_EQ(vx, 2.3);
    EXPECT_TRUE(hero.FacingRight);
    EXPECT_TRUE(hero.Jumping);
    EXPECT_FALSE(hero.Airborne);
    Frame({{0, ActChange}});
    Frame({{0, ActChange}});
    EXPECT_EQ(Scene.PlayerSlot(0), 1);  // held: no second swap
    Frame();
    Frame({{0, ActChange}});
    EXPECT_EQ(Scene.PlayerSlot(0), 0);
}

TEST_F(MainGameTest, RestingHeroineComesBackChargedOnlyAfterHerPartnerStood) {
    Start(1);
    for (int i = 0; i < 60; ++i) Frame();
    auto& sayuri = static_cast<HeroineClass&>(Player(0));
    // Player 0: jump, float away the charge, swap out in the air, swap back before landing.
    Frame({{0, ActJump}});
    Frame({{0, ActJump}});
    Frame();
    Frame({{0, ActJump}});
    ASSERT_TRUE(sayuri.Floating);
    Frame({{0, ActChange}});
    EXPECT_EQ(sayuri.FloatTime, 0);
    EXPECT_FALSE(sayuri.Floating);
    Frame();
    Frame({{0, ActChange}});
    ASSERT_EQ(Scene.PlayerSlot(0), 0);
    ASSERT_FALSE(sayuri.OnGround());
    EXPECT_EQ(sayuri.FloatTime, 0);  // spent: Kenta never stood

    // Player 1 (Midori/Daigo): swap out in the air, let Daigo land, swap back in the air.
    Frame({{1, ActJump}});
    Frame({{1, ActJump}});
    Frame({{1, ActChange}});
    ASSERT_EQ(Scene.PlayerSlot(1), 3);
    for (int i = 0; i < 80 && !Player(1).OnGround(); ++i) Frame();
    ASSERT_TRUE(Player(1).OnGround());
    Frame({{1, ActJump}});
    Frame({{1, ActJump}, {1, ActChange}});
    ASSERT_EQ(Scene.PlayerSlot(1), 2);
    auto& midori = static_cast<HeroineClass&>(Player(1));
    EXPECT_FALSE(midori.OnGround());
    EXPECT_EQ(midori.FloatTime, 60);
    Frame();
    Frame({{1, ActJump}});
    EXPECT_TRUE(midori.Floating);
}

TEST_F(MainGameTest, RunnerAheadPushesTheViewAtMostFivePixelsAndNotPastOneBehind) {
    Start(10000);
    for (int i = 0; i < 60; ++i) Frame();
    CharClass& c = Player(0);
    c.PosX = 96.0 + 700.0;
    Frame();
    EXPECT_EQ(ViewX, 101.0);
    EXPECT_EQ(TotalDistance, 101.0);
    EXPECT_EQ(c.PosX, 101.0 + 610.0);  // held at the right limit
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(ViewX, 101.0 + 5 * 19 + 3);  // five a frame until he is 512 ahead
    EXPECT_EQ(c.PosX, ViewX + 512.0);
    EXPECT_EQ(ScrollSpeed, 0.0);

    Start(1);
    for (int i = 0; i < 60; ++i) Frame();
    Player(0).PosX = 96.0 + 700.0;
    Player(1).PosX = 96.0 + 300.0;
    Frame();
    EXPECT_EQ(ViewX, 96.0);
    EXPECT_EQ(Player(0).PosX, 96.0 + 610.0);
}

TEST_F(MainGameTest, AppendShiftsCharactersAndSetsTheModesScrollSpeed) {
    const std::pair<int32_t, double> cases[] = {{0, 1.0}, {10000, 0.0}, {10006, 2.5}};
    for (auto [mode, speed] : cases) {
        SCOPED_TRACE(mode);
        Start(mode);
        for (int i = 0; i < 60; ++i) Frame();
        Scene.Character(3)->PosX = -5.0;
        Scene.Character(4)->PosX = 900.0;
        ViewX = 640.0;
        Player(0).PosX = 700.0;
        Frame();
        EXPECT_EQ(ScrollSpeed, speed);
        EXPECT_EQ(ViewX, speed);
        EXPECT_EQ(TotalDistance, 96.0 + speed);
        EXPECT_EQ(Player(0).PosX, 60.0);
        EXPECT_EQ(Scene.Character(3)->PosX, -5.0);
        EXPECT_EQ(Scene.Character(4)->PosX, 260.0);
        Scene.Leave();
    }
}

TEST_F(MainGameTest, OutLeftOfTheViewOrBelowTheScreenAndGameOverAFrameLater) {
    Start(1);
    for (int i = 0; i < 60; ++i) Frame();
    Player(1).PosY = 545.0;
    Player(0).PosX = 95.0;  // on solid ground, but behind the view
    Player(0).Jumping = Player(0).Airborne = false;
    Frame();
    EXPECT_EQ(Scene.PlayerSlot(0), -1);
    EXPECT_EQ(Scene.PlayerSlot(1), -1);
    EXPECT_EQ(NextScene, -1);
    EXPECT_FALSE(std::filesystem::exists(Data::TwoPlayerScores));
    Frame();
    EXPECT_EQ(NextScene, SceneGameOver);
    EXPECT_EQ(ReplaceScene, 1);
    EXPECT_EQ(BgmState, 0);
    EXPECT_TRUE(std::filesystem::exists(Data::TwoPlayerScores));
}

TEST_F(MainGameTest, OnePlayerOutLeavesTheOtherRunning) {
    Start(1);
    for (int i = 0; i < 60; ++i) Frame();
    Player(1).PosY = 600.0;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Scene.PlayerSlot(1), -1);
    EXPECT_EQ(Scene.PlayerSlot(0), 0);
    EXPECT_EQ(NextScene, -1);
    CharClass& c = Player(0);
    c.PosY = 544.0;  // centre 32 pixels below the screen: not yet out
    c.SpeedY = -CharClass::Gravity;
    Frame();
    EXPECT_EQ(c.PosY, 544.0);
    EXPECT_EQ(Scene.PlayerSlot(0), 0);
    c.SpeedY = 1.0;
    Frame();
    EXPECT_EQ(Scene.PlayerSlot(0), -1);
    EXPECT_EQ(NextScene, -1);
    Frame();
    EXPECT_EQ(NextScene, SceneGameOver);
}

TEST_F(MainGameTest, ChallengeGoalAtElevenScreensNegatesTheMode) {
    for (int32_t mode : {10002, 10003, 10001}) {
        SCOPED_TRACE(mode);
        Start(mode);
        for (int i = 0; i < 60; ++i) Frame();
        CharClass& c = Player(0);
        ScrollSpeed = 0.0;
        ViewX = 200.0;
        TotalDistance = 6500.0;
        c.PosX = 200.0 + (7040.0 - 6500.0) - 1.0;  // one pixel short of 11 screens
        Frame();
        EXPECT_EQ(NextScene, -1);
        EXPECT_EQ(GameMode, mode);
        c.PosX += 1.0;
        Frame();
        EXPECT_EQ(NextScene, SceneGameClear);
        EXPECT_EQ(ReplaceScene, 1);
        EXPECT_EQ(GameMode, -mode);
        EXPECT_FALSE(std::filesystem::exists(Data::SharedScores));
        NextScene = -1;
        ReplaceScene = 0;
        Scene.Leave();
    }
}

TEST_F(MainGameTest, NoGoalOutsideTheChallenges) {
    Start(0);
    for (int i = 0; i < 60; ++i) Frame();
    ScrollSpeed = 0.0;
    TotalDistance = 100000.0;
    ViewX = 200.0;
    Player(0).PosX = 700.0;
    Frame();
    EXPECT_EQ(NextScene, -1);
    EXPECT_EQ(GameMode, 0);
}

TEST_F(MainGameTest, FogFadesInOnlyWhileTheCourseScrolls) {
    Start(0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Scene.Fog(), 0);
    ScrollSpeed = 1.0;
    for (int i = 0; i < 200; ++i) {
        Player(0).PosX = ViewX + 400.0;
        Frame();
    }
    EXPECT_EQ(Scene.Fog(), 180);
}

uint32_t PixelAt(const std::vector<uint32_t>& screen, int x, int y) { return screen[y * 640 + x] >> 8; }

// Without pictures in the folder only the boxes of the blocks are drawn: grey blocks with a pale
// frame on black, or black blocks on white in the white mode.
TEST_F(MainGameTest, BlocksAreBoxesAndTheWhiteModeTurnsThemBlack) {
    RestartHeadlessKit();  // the kit would still hold the pictures a test before this one loaded
    struct Case {
        int32_t mode;
        uint32_t empty, fill, frame;
    };
    const Case cases[] = {{0, 0x000000, 0xA0A0A0, 0xC8C8FF}, {10007, 0xFFFFFF, 0x000000, 0x000000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        Start(k.mode);
        TileMap[10][8] = 1;  // screen x 160, y 288 while ViewX is 96
        KitClearScreen();
        Scene.Draw();
        const std::vector<uint32_t> screen = KitHeadlessReadScreen();
        ASSERT_EQ(screen.size(), 640u * 480u);
        EXPECT_EQ(PixelAt(screen, 320, 240), k.empty);
        EXPECT_EQ(PixelAt(screen, 96 + 16, 448 + 16), k.fill);  // bottom row, code 9
        EXPECT_EQ(PixelAt(screen, 64 + 4, 448 + 10), k.frame);
        EXPECT_EQ(PixelAt(screen, 160 + 16, 288 + 16), k.mode == 0 ? 0x141414 : 0x000000);
        EXPECT_EQ(PixelAt(screen, 160 + 4, 288 + 10), k.mode == 0 ? 0x9696FF : 0x000000);
        EXPECT_EQ(PixelAt(screen, 160 - 1, 288 + 16), k.empty);
        Scene.Leave();
    }
}

TEST_F(MainGameTest, GoalShowsAWhiteAreaFromFiftyPixelsPastTheGoalLine) {
    Start(10002);
    TotalDistance = 6500.0;  // goal line at 10 * 640 - 6500 + 638 = 538 on the screen
    KitClearScreen();
    Scene.Draw();
    std::vector<uint32_t> screen = KitHeadlessReadScreen();
    EXPECT_EQ(PixelAt(screen, 588, 240), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(screen, 639, 400), 0xFFFFFFu);
    EXPECT_NE(PixelAt(screen, 587, 240), 0xFFFFFFu);

    Start(0);  // no goal outside the challenges
    TotalDistance = 6500.0;
    KitClearScreen();
    Scene.Draw();
    screen = KitHeadlessReadScreen();
    EXPECT_NE(PixelAt(screen, 620, 240), 0xFFFFFFu);
}

// Board 3 stands at course x 960: at the start of the blackboard stage its left edge (a 640-wide
// picture at scale 0.8, centred at 960 - 96) shows at the right of the screen.
TEST_F(MainGameTest, BlackboardsScrollWithTheDistanceOnlyInTheBlackboardStage) {
    RestartHeadlessKit();  // the board drawn below, not one a test before this one loaded
    const std::string board = Data::Blackboards.PathAt(3);
    std::filesystem::create_directories(std::filesystem::path(board).parent_path());
    KitClearScreen();
    KitDrawBox(0, 0, 640, 480, KitGetColor(0x30, 0x60, 0x90), 1);
    ASSERT_TRUE(KitHeadlessSaveScreen(board.c_str()));
    struct Case {
        int32_t mode;
        double distance;
        bool shown;
    };
    const Case cases[] = {{10000, 96.0, true}, {10000, 700.0, true}, {0, 96.0, false}};
    for (const Case& k : cases) {
        Start(k.mode);
        TotalDistance = k.distance;
        KitClearScreen();
        Scene.Draw();
        const int left = 960 - static_cast<int>(k.distance) - 256;
        const int x = std::clamp(left + 2, 0, 639);
        const std::vector<uint32_t> screen = KitHeadlessReadScreen();
        EXPECT_EQ(PixelAt(screen, x, 240) == 0x306090u, k.shown) << k.mode << " at " << k.distance;
        if (left >= 2) {
            EXPECT_NE(PixelAt(screen, left - 2, 240), 0x306090u);
        }
        Scene.Leave();
    }
}

}  // namespace
