// A run saved, restored and hashed as one value: going back to a saved frame plays the same
// frames again, a slot's class comes back as saved, and the hash sees every part of the state
// but no padding.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <vector>

#include "frame/Bgm.h"
#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "game/GameState.h"
#include "game/Map.h"
#include "game/RunState.h"
#include "game/S_MainGameClass.h"
#include "game/chars/HeroClass.h"
#include "game/chars/RinneClass.h"
#include "game_support.h"
#include "input/FrameInput.h"
#include "manifest/DataManifest.h"
#include "save/ScoreFiles.h"

using namespace game_test;

namespace {

// Sayuri, Kenta, Midori and Rinne: both effects, the float and the air jump.
constexpr int32_t FourPlayers = 1 + 20 + 300 + 5000;

// Every chunk: a steel floor, lamps at the characters' height for the photons and a block
// between them for the slashes.
void WriteChunk(int number) {
    // A chunk is 15 rows of 20 tile codes, each followed by a space, one row to a line. Row 14,
    // the bottom one, is steel. On row 13 there are lamps at columns 4 and 15, with a block at
    // column 10 between them.
    std::ofstream out(Data::ChunkPath(number));
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 20; ++column) {
            int code = row == 14 ? TileSteel : TileEmpty;
            if (row == 13 && (column == 4 || column == 15)) code = TileLamp;
            if (row == 13 && column == 10) code = TileBlock;
            out << code << ' ';
        }
        out << '\n';
    }
}

// Each player runs right, jumps now and then and presses the special every 17 frames, each on
// a beat of its own.
FrameInput InputOf(int frame) {
    FrameInput input = 0;
    for (int p = 0; p < PlayerCount; ++p) {
        uint32_t bits = 1u << ActRight;
        // Jump is held on 12 frames of every 40. Each player's window starts 7 frames after the
        // previous player's.
        if ((frame + 7 * p) % 40 < 12) bits |= 1u << ActJump;
        // Player 0 presses the special on frames 0, 17 and 34. Player 1, offset by 5, presses it
        // on frames 12 and 29.
        if ((frame + 5 * p) % 17 == 0) bits |= 1u << ActSpecial;
        input = WithPlayerBits(input, p, bits);
    }
    return input;
}

class RunStateTest : public PlayfieldTest {
protected:
    void SetUp() override {
        PlayfieldTest::SetUp();
        // Chunk files 0 to 35 and the mode are in place before the scene is entered.
        for (int number = 0; number < 36; ++number) WriteChunk(number);
        GameMode = FourPlayers;
        Scene.Enter();
    }
    void TearDown() override {
        Scene.Leave();
        ResetGameState();
        PlayfieldTest::TearDown();
    }
    void Frame(int frame) {
        // One frame as the game plays it: the action holds are counted from that frame's input,
        // then the scene updates and draws.
        CountActionHolds(InputOf(frame));
        Scene.Update();
        Scene.Draw();
    }
    uint64_t Hash() {
        // Reuses a single RunState for every hash. The run is saved into it first, so the hash
        // covers the scene's whole state and not only what the RunState already held.
        SaveRun(Scene, Scratch);
        return HashRun(Scratch);
    }

    S_MainGameClass Scene;
    RunState Scratch;
};

TEST_F(RunStateTest, GoingBackToASavedFramePlaysTheSameFramesAgain) {
    for (int frame = 0; frame < 300; ++frame) Frame(frame);
    RunState saved;
    SaveRun(Scene, saved);
    std::vector<uint64_t> first, again;
    for (int frame = 300; frame < 700; ++frame) {
        Frame(frame);
        first.push_back(Hash());
    }
    // Shows that scroll speed changed after the save, so the restore below has to bring it back
    // for the hashes to match.
    ASSERT_GT(ScrollSpeed, saved.ScrollSpeed);  // a chunk came in on the way
    RestoreRun(Scene, saved);
    EXPECT_EQ(Hash(), HashRun(saved));
    for (int frame = 300; frame < 700; ++frame) {
        Frame(frame);
        again.push_back(Hash());
    }
    EXPECT_EQ(first, again);
    // The run's state moved during the 400 frames, so equal lists of hashes come from replaying
    // the frames and not from a run that stood still.
    EXPECT_NE(first.back(), HashRun(saved));
}

TEST_F(RunStateTest, RestoreKeepsCharactersOfTheSavedClassAndRemakesOrEmptiesTheOthers) {
    for (int frame = 0; frame < 30; ++frame) Frame(frame);
    RunState saved;
    SaveRun(Scene, saved);
    const CharClass* sayuri = Scene.Character(0);

    RunState changed = saved;
    // Slot 5 gets a default CharacterSlotState. After the restore, slot 0 keeps the very object it
    // had, slot 3 holds a new Rinne and slot 5 holds nothing.
    changed.Slots[3].Kind = 4;  // Rinne where Daigo stood: both have a slash
    changed.Slots[5] = CharacterSlotState{};
    RestoreRun(Scene, changed);
    EXPECT_EQ(Scene.Character(0), sayuri);
    EXPECT_NE(dynamic_cast<const RinneClass*>(Scene.Character(3)), nullptr);
    EXPECT_EQ(Scene.Character(5), nullptr);
    EXPECT_EQ(Hash(), HashRun(changed));
    // The course scrolls on over an empty slot.
    for (int frame = 30; frame < 700; ++frame) Frame(frame);
    EXPECT_GT(TotalDistance, 640.0);

    RestoreRun(Scene, saved);
    EXPECT_EQ(Scene.Character(0), sayuri);
    // Restoring the first save undoes both changes: Daigo is made again in slot 3, and slot 5 is
    // filled again with a character of kind 5.
    EXPECT_NE(dynamic_cast<const DaigoClass*>(Scene.Character(3)), nullptr);
    EXPECT_EQ(Scene.Character(5)->Kind, 5);
    EXPECT_EQ(Hash(), HashRun(saved));
}

TEST_F(RunStateTest, AnEndOfASteppedRunWaitsForItsFrameToBeConfirmedAndIsCarriedOutOnce) {
    for (int frame = 0; frame < 30; ++frame) Scene.Advance(InputOf(frame), false);
    const int32_t music = BgmState;
    TotalDistance = 1096.0;  // a result of 500
    // A PosY of 600 puts every player's character out.
    for (int player = 0; player < PlayerCount; ++player) Scene.Character(Scene.PlayerSlot(player))->PosY = 600.0;
    Scene.Advance(0, false);  // all out
    Scene.Advance(0, false);  // and over, in frame 31
    EXPECT_EQ(Scene.Ended(), RunEnd::GameOver);
    EXPECT_EQ(Scene.EndedInFrame(), 31);
    const uint64_t ended = Hash();
    Scene.Advance(0, false);
    EXPECT_EQ(Hash(), ended);  // an ended run stands still
    EXPECT_EQ(NextScene, -1);
    EXPECT_EQ(BgmState, music);
    EXPECT_FALSE(FileExists(Data::SharedScores));

    // Confirming frame 30, before the end, does nothing yet. Confirming frame 31 changes the
    // scene, stops the music and saves the score. Confirming frame 32 repeats none of it:
    // NextScene stays at -1, and only one score row is written.
    Scene.Confirmed(30);
    EXPECT_EQ(NextScene, -1);
    Scene.Confirmed(31);
    EXPECT_EQ(NextScene, SceneGameOver);
    EXPECT_EQ(ReplaceScene, 1);
    EXPECT_EQ(BgmState, 0);
    NextScene = -1;
    Scene.Confirmed(32);
    EXPECT_EQ(NextScene, -1);
    int32_t scores[ScoreRows] = {};
    int32_t newest = -1;
    ReadScoreFile(Data::SharedScores, scores, &newest);
    EXPECT_EQ(scores[0], 500);
    EXPECT_EQ(scores[1], 0);  // saved once
}

TEST_F(RunStateTest, AFramePlayedAgainStartsNoSoundAndEndsTheSame) {
    SoundProbe probe;
    for (int slot = 0; slot < CharacterSlots; ++slot) MuteCharacter(*Scene.Character(slot));
    Scene.Character(0)->Sounds[CharClass::SoundJump] = probe.Handle();
    for (int frame = 0; frame < 60; ++frame) Scene.Advance(0, false);
    ASSERT_TRUE(Scene.Character(0)->OnGround());
    RunState standing;
    SaveRun(Scene, standing);
    // Throws away whatever the probe heard earlier, so that only the two frames below are judged.
    probe.Heard();
    const FrameInput jump = WithPlayerBits(0, 0, 1u << ActJump);  // a jump starts on its second frame
    for (bool replay : {true, false}) {
        SCOPED_TRACE(replay);
        RestoreRun(Scene, standing);
        Scene.Advance(jump, replay);
        Scene.Advance(jump, replay);
        // A replayed frame starts no jump sound, while a played frame does. Either way the
        // character leaves the ground.
        EXPECT_EQ(probe.Heard(), !replay);
        EXPECT_FALSE(Scene.Character(0)->OnGround());
    }
}

TEST(RunStateHash, PaddingNeverCounts) {
    // The same RunState is built over bytes of all 0x00 and over bytes of all 0xFF. Bytes its
    // construction leaves alone keep their fill, so the two buffers differ. Equal hashes show that
    // the hash reads none of those bytes.
    alignas(RunState) unsigned char zeros[sizeof(RunState)], ones[sizeof(RunState)];
    std::memset(zeros, 0x00, sizeof zeros);
    std::memset(ones, 0xFF, sizeof ones);
    const RunState* a = new (zeros) RunState;
    const RunState* b = new (ones) RunState;
    ASSERT_NE(std::memcmp(zeros, ones, sizeof(RunState)), 0) << "RunState has no padding to test";
    EXPECT_EQ(HashRun(*a), HashRun(*b));
}

TEST(RunStateHash, EachFieldCountsInItsOwnPart) {
    struct Case {
        int Part;
        std::function<void(RunState&)> Change;
    };
    // Each case changes one field and names the part whose hash must change. If the slot's StepY
    // starts at 0.0, -0.0 equals it as a number and differs only in its sign bit.
    const Case cases[] = {
        {PartTileMap, [](RunState& s) { s.TileMap[7][33] = TileLamp; }},
        {PartView, [](RunState& s) { s.ScrollSpeed = 1.05; }},
        {PartChunkDraws, [](RunState& s) { s.ChunkDraws.Next(); }},
        {PartGameMode, [](RunState& s) { s.GameMode = -10003; }},
        {PartHolds, [](RunState& s) { s.ActionHold[3][ActLeft] = 2; }},
        {PartScene, [](RunState& s) { s.FogFrames = 12; }},
        {PartScene, [](RunState& s) { s.End = RunEnd::Goal; }},
        {PartFirstCharacter, [](RunState& s) { s.Slots[0].Kind = 0; }},
        {PartFirstCharacter + 2, [](RunState& s) { s.Slots[2].Character.Photons[1].Alive = true; }},
        {PartFirstCharacter + 4, [](RunState& s) { s.Slots[4].StepY = -0.0; }},
    };
    RunState base;
    // Every slot gets kind 1, so setting slot 0's Kind to 0 is a real change.
    for (CharacterSlotState& slot : base.Slots) slot.Kind = 1;
    const RunPartHashes before = HashRunParts(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(RunPartName(c.Part));
        RunState changed = base;
        c.Change(changed);
        const RunPartHashes after = HashRunParts(changed);
        // A part's hash must change exactly when that part is the case's part, so a field counted
        // in a second part, or in none, fails.
        for (int part = 0; part < RunPartCount; ++part) EXPECT_EQ(after[part] != before[part], part == c.Part) << part;
        EXPECT_NE(HashRun(changed), HashRun(base));
    }
}

}  // namespace
