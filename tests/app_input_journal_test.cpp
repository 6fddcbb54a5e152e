// --record and --replay: a replayed script is what the game samples, frame for frame, and what
// a recording writes replays to the same input, the same seed and the same language.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestKit.h"
#include "app/InputJournal.h"
#include "game/GameTime.h"
#include "game_support.h"

namespace {

namespace fs = std::filesystem;

class InputJournalTest : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeTempDir("hoshi-journal"); }
    // Clears the device replacement and the input counters left by Play's frames, so no later test
    // samples this test's scripted input.
    void TearDown() override {
        ReplaceDevices(nullptr);
        ResetInputState();
        fs::remove_all(Dir);
    }
    // Plays `frames` frames of sampling with the replay in front and the recording behind.
    void Play(InputReplay& replay, InputRecording& recording, int frames) {
        for (int f = 0; f < frames; ++f) {
            // The replay acts before sampling, so a script line for frame f already shows in frame
            // f's counters; the recording runs after the counters are updated.
            replay.BeforeFrame(f);
            SampleKeyboard();
            SamplePads();
            UpdateActions();
            // The columns are key A's hold count, slot 1 of the second pad, and player 2's
            // special-action hold.
            Seen.push_back({InputState.KeyHold[0x1E], InputState.PadHold[1][1], InputState.ActionHold[1][ActSpecial]});
            recording.AfterFrame(f);
        }
    }
    std::string Dir;
    std::vector<std::array<int32_t, 3>> Seen;
};

TEST_F(InputJournalTest, AReplayIsSampledFrameForFrameAndARecordingOfItReplaysTheSame) {
    const std::string script = Dir + "/session.script";
    game_test::WriteText(script, "# seed 4242\n2 hold A 3\n3 down pad2:B3\n6 up pad2:B3\n");
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(script, error)) << error;
    EXPECT_EQ(GameTime(), 4242) << "the session's seed";
    EXPECT_FALSE(replay.Language()) << "a script that names no language leaves the choice to the game";

    // A held 2..4; pad 2's button 3 (slot 1, player 2's special) held 3..5.
    const std::vector<std::array<int32_t, 3>> expected = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 2, 2},
                                                          {0, 3, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    {
        InputRecording recording;
        // The block ends the recording's lifetime before its file is loaded again below.
        ASSERT_TRUE(recording.Open(Dir + "/again.script", 4242, GameLanguage::English));
        // Nine frames reach past both releases: at frame 5 A is back to 0 while the pad button is
        // in its third frame, and from frame 6 every column is 0.
        Play(replay, recording, 9);
        EXPECT_EQ(Seen, expected);
    }

    InputReplay again;
    ASSERT_TRUE(again.Load(Dir + "/again.script", error)) << error;
    EXPECT_EQ(again.Language(), GameLanguage::English) << game_test::ReadText(Dir + "/again.script");
    InputRecording unused;
    // Play needs a recording as well; this one's file is never read.
    ASSERT_TRUE(unused.Open(Dir + "/unused.script", 4242, GameLanguage::Japanese));
    Seen.clear();
    // Clears the counts from the first run, so the second run also starts from 0 and can match the
    // same table.
    ResetInputState();
    Play(again, unused, 9);
    EXPECT_EQ(Seen, expected) << game_test::ReadText(Dir + "/again.script");
}

TEST_F(InputJournalTest, BrokenOrUnseededScriptsAreRefusedWithTheReason) {
    // Each case pairs a broken script with a piece its error must contain: an unknown command
    // reported with its line, ":2:", and a script with no seed line.
    const struct {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"# seed 1\n10 press A\n", ":2:"},
        {"10 tap A\n", "seed"},
    };
    for (const auto& c : cases) {
        game_test::WriteText(Dir + "/bad.script", c.Text);
        InputReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Load(Dir + "/bad.script", error)) << c.Text;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
    }
    InputReplay missing;
    std::string error;
    // A file that does not exist is refused too.
    EXPECT_FALSE(missing.Load(Dir + "/none.script", error));
}

}  // namespace
