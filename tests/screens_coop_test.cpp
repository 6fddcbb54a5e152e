// The cooperation screen: each player's own choice and repeat wait, the fifth character, and the
// rules for starting a run with the choices packed into GameMode.
#include <gtest/gtest.h>

#include <vector>

#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "input/InputState.h"
#include "scenes/CoopScreen.h"
#include "scenes/S_ModeSelectClass.h"
#include "game_support.h"

namespace {

using namespace game_test;

// Each test starts on the cooperation screen of a freshly entered menu scene, and Frame holds the
// given actions for one Update with no Draw.
class CoopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Scene.Enter();
        Scene.ModeState = StateCooperation;
    }
    void Frame(std::initializer_list<HeldAction> held) {
        HoldActions(held);
        Scene.Update();
    }
    // Presses and releases one direction of one player, then lets his repeat wait run out.
    void Tap(int player, int action) {
        Frame({{player, action}});
        // Fifteen idle frames is exactly the wait a held direction needs, since it moves at frame
        // 0 and again at frame 15 below, so the next Tap finds no wait left.
        for (int i = 0; i < 15; ++i) Frame({});
    }
    S_ModeSelectClass Scene;
};

TEST_F(CoopTest, TheFifthCharacterIsOfferedOnlyOnceChallengeEightIsCleared) {
    struct Case {
        bool Cleared;
        int32_t From;
        int32_t Action;
        int32_t To;
    };
    // Without challenge 8 cleared the choices wrap between 0 and 4; once cleared, 5 joins the
    // ring, so 4 right gives 5, 5 right gives 0 and 0 left gives 5.
    for (const Case& c : std::vector<Case>{{false, 4, ActRight, 0}, {false, 0, ActLeft, 4}, {true, 4, ActRight, 5},
                                           {true, 5, ActRight, 0}, {true, 0, ActLeft, 5}}) {
        Scene.ChallengeCleared[8] = c.Cleared ? 1 : 0;
        Scene.CoopChoice[2] = c.From;
        Tap(2, c.Action);
        EXPECT_EQ(Scene.CoopChoice[2], c.To) << "cleared " << c.Cleared << " from " << c.From;
        // CoopPrev keeps the choice from before the move.
        EXPECT_EQ(Scene.CoopPrev[2], c.From);
    }
}

TEST_F(CoopTest, EachPlayerMovesOnlyHisOwnChoiceWithHisOwnRepeatWait) {
    // Player 1 holds right from frame 0, player 2 joins at frame 5.
    std::vector<int32_t> first, second;
    // Player 1 moves at frames 0 and 15, and player 2, who starts at frame 5, moves at 5 and 20,
    // so each wait counts from that player's own press; players 3 and 4 stay at 0.
    for (int frame = 0; frame < 21; ++frame) {
        if (frame < 5) {
            Frame({{0, ActRight}});
        } else {
            Frame({{0, ActRight}, {1, ActRight}});
        }
        first.push_back(Scene.CoopChoice[0]);
        second.push_back(Scene.CoopChoice[1]);
    }
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[14], 1);
    EXPECT_EQ(first[15], 2);
    EXPECT_EQ(second[4], 0);
    EXPECT_EQ(second[5], 1);
    EXPECT_EQ(second[19], 1);
    EXPECT_EQ(second[20], 2);
    EXPECT_EQ(Scene.CoopChoice[2], 0);
    EXPECT_EQ(Scene.CoopChoice[3], 0);
}

TEST(CoopRules, ChoicesArePackedOneDigitPerPlayerUnitsFirst) {
    struct Case {
        int32_t Choices[4];
        int32_t Mode;
    };
    for (const Case& c : std::vector<Case>{
             {{2, 0, 1, 0}, 102}, {{0, 3, 0, 1}, 1030}, {{1, 2, 0, 0}, 21}, {{5, 4, 3, 2}, 2345}, {{2, 3, 4, 5}, 5432}}) {
        // Player 1's choice is the units digit, player 2's the tens, and so on: {2, 0, 1, 0} gives
        // 2 + 1 * 100 = 102.
        EXPECT_EQ(EncodeCoopMode(c.Choices), c.Mode);
    }
}

TEST(CoopRules, TwoOrMoreDistinctCharactersAreNeeded) {
    struct Case {
        int32_t Choices[4];
        CoopVerdict Verdict;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 0, 0}, CoopTooFew},
                                           {{0, 0, 3, 0}, CoopTooFew},
                                           {{1, 0, 1, 0}, CoopDuplicate},
                                           {{1, 2, 0, 2}, CoopDuplicate},
                                           {{4, 0, 0, 5}, CoopReady},
                                           {{1, 2, 3, 4}, CoopReady}}) {
        // Zero counts as no choice: fewer than two non-zero choices is CoopTooFew, and a repeated
        // non-zero one, as the 2 in {1, 2, 0, 2}, is CoopDuplicate.
        EXPECT_EQ(JudgeCoopChoices(c.Choices), c.Verdict)
            << c.Choices[0] << c.Choices[1] << c.Choices[2] << c.Choices[3];
    }
}

TEST_F(CoopTest, JumpStartsOnlyAValidChoiceAndMayComeFromAnyPlayer) {
    Scene.CoopChoice[0] = 2;
    Frame({{0, ActJump}});
    EXPECT_EQ(NextScene, -1) << "one player alone";

    Scene.CoopChoice[1] = 3;
    Scene.CoopChoice[2] = 3;
    // An empty frame between jumps makes the next jump a fresh press.
    Frame({});
    Frame({{1, ActJump}});
    EXPECT_EQ(NextScene, -1) << "the same character twice";

    Scene.CoopChoice[1] = 0;
    Frame({});
    Frame({{3, ActJump}});  // player 4 has not chosen
    EXPECT_EQ(NextScene, SceneMainGame);
    // The choices {2, 0, 3, 0} pack to 302, and the screen stays on cooperation for the return
    // from the run.
    EXPECT_EQ(GameMode, 302);
    EXPECT_EQ(Scene.ModeState, StateCooperation);
}

TEST_F(CoopTest, SpecialGoesBackToTheTopMenuKeepingTheChoices) {
    Scene.CoopChoice[3] = 4;
    Frame({{3, ActSpecial}});
    EXPECT_EQ(Scene.ModeState, StateTopMenu);
    EXPECT_EQ(Scene.CoopChoice[3], 4);
    EXPECT_EQ(NextScene, -1);
}

}  // namespace
