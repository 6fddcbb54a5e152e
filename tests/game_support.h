// Shared by the tests of the game above the kit: a fresh working folder per test with the game's
// process-wide state as at program start; characters driven frame by frame and a sound to listen
// for; menu input through the players' counters; small files and pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TestKit.h"
#include "game/chars/CharClass.h"

// Kept in their own namespace: every test file shares one binary.
namespace game_test {

// Each test runs in its own empty working folder with the input, scene request, GameMode, music
// and course globals at their program-start values.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Dir;

private:
    std::unique_ptr<ScopedWorkingDir> WorkingDir;
};

// The same in a game folder's shape: the play field reads Stage/ and writes data/.
class PlayfieldTest : public GameTest {
protected:
    void SetUp() override;
};

// ---- characters

// One frame of a player's counters, fed to a character in the main game's order.
struct CharInput {
    int32_t Right = 0, Left = 0, Jump = 0, Up = 0, Down = 0, Special = 0;
};
void RunFrame(CharClass& c, const CharInput& input);

// A short click that the test can load and listen for. Every other sound the characters own is
// silenced by the tests that listen, so whatever is heard is this one.
class SoundProbe {
public:
    SoundProbe();  // needs the working folder of a GameTest
    int32_t Handle() const { return ProbeHandle; }
    // Drains the mixer; true when anything sounded since the last call.
    bool Heard();

private:
    int32_t ProbeHandle;
};

// A character standing on the reset course's bottom row at the given x.
void PlaceOnFloor(CharClass& c, double x);
// Silences every sound a character owns.
void MuteCharacter(CharClass& c);

// ---- menus

struct HeldAction {
    int Player;
    int Action;
};

// One frame of input: the listed actions count one frame further, every other action is up.
void HoldActions(std::initializer_list<HeldAction> held);
// One frame of raw input for the binding screens: listed keys and pad slots count on, others are up.
struct HeldPadSlot {
    int Pad;
    int Slot;
};
void HoldRaw(std::initializer_list<int> keys, std::initializer_list<HeldPadSlot> slots);

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);
// Writes an opaque RGB picture (folders made as needed); colour(x, y) gives 0xRRGGBB.
void WritePng(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& colour);
// Red, green and blue of the back buffer pixel at (x, y), as 0xRRGGBB.
uint32_t ScreenColourAt(const std::vector<uint32_t>& screen, int x, int y);

}  // namespace game_test
