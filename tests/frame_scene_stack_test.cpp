// The main loop's frame body: scene operation order, scene requests and the Escape rule.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestKit.h"
#include "frame/Bgm.h"
#include "frame/SceneStack.h"
#include "game/GameState.h"
#include "input/InputState.h"
#include "kit/KitHeadless.h"

namespace {

// Escape's scan code as given to the headless kit; SetUp lets the key go before every test so that
// no press carries over from the one before.
constexpr int Escape = 0x01;

// One log of every scene operation, in call order, shared by all fake scenes; tests clear it after
// their pushes so that only the frame under test is compared.
std::vector<std::string> Calls;

// Records every operation; can ask for a scene switch in a chosen frame of its Update.
class FakeScene : public SceneClass {
public:
    explicit FakeScene(std::string name) : Name(std::move(name)) {}
    // Counted so that a test can tell a scene uncovered by a return from one entered again.
    void Enter() override { Calls.push_back(Name + ".Enter"); ++Entered; }
    void Leave() override { Calls.push_back(Name + ".Leave"); }
    void Update() override {
        Calls.push_back(Name + ".Update");
        // A request is made only once: resetting RequestOnUpdate to -1 disarms it, so later frames
        // of this scene ask for nothing.
        if (RequestOnUpdate >= 0) {
            NextScene = RequestOnUpdate;
            ReplaceScene = Replace;
            RequestOnUpdate = -1;
        }
    }
    void Draw() override { Calls.push_back(Name + ".Draw"); }

    std::string Name;
    int Entered = 0;
    int RequestOnUpdate = -1;
    uint8_t Replace = 0;
};

class SceneStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureHeadlessKit();
        ResetGameState();
        KitHeadlessSetKey(Escape, false);
        Calls.clear();
        // Seven scenes, named s0 to s6 by id; the expected call lists show SceneTitle as s0,
        // SceneModeSelect s1, SceneMainGame s2, SceneGameOver s3 and SceneScore s6.
        for (int id = 0; id < 7; ++id) Scenes.emplace(id, FakeScene("s" + std::to_string(id)));
    }

    SceneStack MakeStack() {
        // The stack gets pointers into the map, whose entries stay in place while the fixture
        // lives; an id with no scene gives nullptr.
        return SceneStack([this](int32_t id) -> SceneClass* {
            auto it = Scenes.find(id);
            return it == Scenes.end() ? nullptr : &it->second;
        });
    }

    std::map<int, FakeScene> Scenes;
};

TEST_F(SceneStackTest, UpdateThenDrawThenRequestedPushAndEnter) {
    SceneStack stack = MakeStack();
    stack.PushAndEnter(SceneTitle);
    Scenes.at(SceneTitle).RequestOnUpdate = SceneModeSelect;
    ASSERT_TRUE(stack.RunFrame(nullptr));
    EXPECT_EQ(Calls, (std::vector<std::string>{"s0.Enter", "s0.Update", "s0.Draw", "s1.Enter"}));
    EXPECT_EQ(stack.Scenes().size(), 2u);
    EXPECT_EQ(NextScene, -1);
}

TEST_F(SceneStackTest, ReplaceKeepsDepthAndLeavesBeforeEnter) {
    SceneStack stack = MakeStack();
    stack.PushAndEnter(SceneTitle);
    stack.PushAndEnter(SceneMainGame);
    Scenes.at(SceneMainGame).RequestOnUpdate = SceneGameOver;
    Scenes.at(SceneMainGame).Replace = 1;
    Calls.clear();
    ASSERT_TRUE(stack.RunFrame(nullptr));
    // A replace leaves the old scene before entering the new one, keeps the depth at 2 and clears
    // ReplaceScene afterwards.
    EXPECT_EQ(Calls, (std::vector<std::string>{"s2.Update", "s2.Draw", "s2.Leave", "s3.Enter"}));
    EXPECT_EQ(stack.Scenes().size(), 2u);
    EXPECT_EQ(stack.Scenes().back(), &Scenes.at(SceneGameOver));
    EXPECT_EQ(ReplaceScene, 0);
}

TEST_F(SceneStackTest, ReturnUncoversTheSceneBelowWithoutEnter) {
    SceneStack stack = MakeStack();
    stack.PushAndEnter(SceneTitle);
    stack.PushAndEnter(SceneModeSelect);
    stack.PushAndEnter(SceneScore);
    Scenes.at(SceneScore).RequestOnUpdate = SceneReturn;
    Scenes.at(SceneScore).Replace = 1;  // a return neither reads nor clears the replace flag
    Calls.clear();
    ASSERT_TRUE(stack.RunFrame(nullptr));
    // The second frame shows that the uncovered s1 runs on without a new Enter: Entered stays at 1
    // from its push.
    ASSERT_TRUE(stack.RunFrame(nullptr));
    EXPECT_EQ(Calls, (std::vector<std::string>{"s6.Update", "s6.Draw", "s6.Leave", "s1.Update", "s1.Draw"}));
    EXPECT_EQ(Scenes.at(SceneModeSelect).Entered, 1);
    EXPECT_EQ(ReplaceScene, 1);
}

TEST_F(SceneStackTest, EscapeOnTheTitleAloneEndsTheLoopWithoutLeave) {
    SceneStack stack = MakeStack();
    stack.PushAndEnter(SceneTitle);
    KitHeadlessSetKey(Escape, true);
    EXPECT_FALSE(stack.RunFrame(nullptr));
    EXPECT_EQ(Calls.back(), "s0.Draw");
}

TEST_F(SceneStackTest, EscapePopsToTheTitleTopDownAfterTheFramesRequest) {
    SceneStack stack = MakeStack();
    stack.PushAndEnter(SceneTitle);
    stack.PushAndEnter(SceneModeSelect);
    Scenes.at(SceneModeSelect).RequestOnUpdate = SceneMainGame;
    BgmState = 2;
    CurrentBgm = 1;
    Calls.clear();
    KitHeadlessSetKey(Escape, true);
    ASSERT_TRUE(stack.RunFrame(nullptr));
    // The frame's own request is carried out first (s2.Enter), then Escape pops top down, leaving
    // s2 and then s1; the title is never left.
    EXPECT_EQ(Calls, (std::vector<std::string>{"s1.Update", "s1.Draw", "s2.Enter", "s2.Leave", "s1.Leave"}));
    ASSERT_EQ(stack.Scenes().size(), 1u);
    EXPECT_EQ(Scenes.at(SceneTitle).Entered, 1);
    // Without a loaded title piece the music stays asked-for but silent.
    EXPECT_EQ(BgmState, 1);

    // Held Escape acts once; the title alone would otherwise end the loop here.
    EXPECT_TRUE(stack.RunFrame(nullptr));
    KitHeadlessSetKey(Escape, false);
    // Releasing Escape rearms it, so the next press on the lone title ends the loop.
    EXPECT_TRUE(stack.RunFrame(nullptr));
    KitHeadlessSetKey(Escape, true);
    EXPECT_FALSE(stack.RunFrame(nullptr));
}

TEST_F(SceneStackTest, EmptyStackEndsTheLoop) {
    SceneStack stack = MakeStack();
    // With no scene, RunFrame returns false at once and calls nothing.
    EXPECT_FALSE(stack.RunFrame(nullptr));
    EXPECT_TRUE(Calls.empty());
}

TEST_F(SceneStackTest, ObserverSeesTheFrameBeforeItsRequestIsCarriedOut) {
    SceneStack stack = MakeStack();
    stack.PushAndEnter(SceneTitle);
    Scenes.at(SceneTitle).RequestOnUpdate = SceneModeSelect;
    int seen = -1;
    // The observer runs while NextScene still holds the request, before the stack carries it out
    // and resets it to -1.
    stack.RunFrame([&](double, double) { seen = NextScene; });
    EXPECT_EQ(seen, SceneModeSelect);
}

}  // namespace
