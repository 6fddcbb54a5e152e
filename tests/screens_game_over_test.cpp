// The picture after a run: when a press counts, how long the fade takes, and where it leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Bgm.h"
#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "input/InputState.h"
#include "kit/KitHeadless.h"
#include "manifest/DataManifest.h"
#include "scenes/S_GameOverClass.h"
#include "game_support.h"

namespace {

using namespace game_test;

class GameOverTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Scene.Enter();
    }
    void Frame(bool jump, int player = 0) {
        if (jump) {
            HoldActions({{player, ActJump}});
        } else {
            HoldActions({});
        }
        Scene.Update();
        Scene.Draw();
    }
    // Frames until the scene asks to move on, counted from the frame after `pressFrame`.
    int FramesFromPressToRequest(int pressFrame) {
        for (int frame = 1; frame < pressFrame; ++frame) Frame(false);
        Frame(true);
        int frames = 0;
        while (NextScene == -1 && frames < 1000) {
            Frame(false);
            ++frames;
        }
        return frames;
    }
    S_GameOverClass Scene{Data::GameOverBackground};
};

TEST_F(GameOverTest, APressCountsFromTheSixtyFirstUpdateAndTheRequestComesSeventyThreeFramesLater) {
    for (int frame = 1; frame <= 60; ++frame) {
        Frame(frame % 2 == 1);  // presses all through the waiting time
        ASSERT_EQ(Scene.FadeLevel, 255) << "frame " << frame;
    }
    Frame(true);
    EXPECT_EQ(Scene.FadeLevel, 250);
    EXPECT_EQ(Scene.InputDelay, -1);
    int frames = 0;
    while (NextScene == -1 && frames < 1000) {
        Frame(frames % 3 == 0);  // presses during the fade change nothing
        ++frames;
    }
    EXPECT_EQ(frames, 73);
    EXPECT_EQ(Scene.FadeLevel, -42);
}

TEST_F(GameOverTest, AJumpHeldSinceTheRunNeverStartsTheFade) {
    for (int frame = 0; frame < 200; ++frame) Frame(true);
    EXPECT_EQ(Scene.FadeLevel, 255);
    Frame(false);
    Frame(true, 3);
    EXPECT_EQ(Scene.FadeLevel, 250) << "any player's fresh press counts";
}

TEST_F(GameOverTest, RoutesNormalAndCooperationRunsToTheScoresAndChallengesBackToTheMenus) {
    struct Case {
        int32_t Mode;
        int32_t Next;
        uint8_t Replace;
    };
    for (const Case& c : std::vector<Case>{{0, SceneScore, 1},
                                           {1, SceneScore, 1},
                                           {2, SceneScore, 1},
                                           {9999, SceneScore, 1},
                                           {10000, SceneReturn, 0},
                                           {10009, SceneReturn, 0},
                                           {-10000, SceneReturn, 0},
                                           {-10008, SceneReturn, 0}}) {
        BgmState = 2;
        Scene.Enter();
        NextScene = -1;
        ReplaceScene = 0;
        GameMode = c.Mode;
        EXPECT_EQ(FramesFromPressToRequest(61), 73) << c.Mode;
        EXPECT_EQ(NextScene, c.Next) << c.Mode;
        EXPECT_EQ(ReplaceScene, c.Replace) << c.Mode;
        // The menu music is asked for only on the way back to the menus; with no piece loaded the
        // request stays pending (1), while the scores keep silence (0).
        EXPECT_EQ(BgmState, c.Next == SceneReturn ? 1 : 0) << c.Mode;
        EXPECT_EQ(GameMode, c.Mode) << "the clear is recorded by the list, not here";
    }
}

TEST_F(GameOverTest, EachInstanceShowsItsOwnPictureAndEnterStopsTheMusic) {
    for (const char* path : {Data::GameOverBackground, Data::GameClearBackground, Data::RinneClearBackground}) {
        S_GameOverClass scene(path);
        BgmState = 2;
        scene.Enter();
        EXPECT_EQ(BgmState, 0);
        ASSERT_FALSE(KitHeadlessLoadLog().empty());
        EXPECT_EQ(KitHeadlessLoadLog().back().Path, path);
    }
    const std::string longPath(100, 'x');
    S_GameOverClass truncated(longPath.c_str());
    EXPECT_EQ(std::string(truncated.PicturePath), longPath.substr(0, 63));
}

}  // namespace
