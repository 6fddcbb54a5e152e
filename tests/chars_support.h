// Shared by the play-field tests: a fresh working folder with an empty course, and a way to hear
// whether one particular sound was played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TestKit.h"
#include "game/chars/CharClass.h"

// One frame of a player's counters, fed to a character in the main game's order.
struct CharInput {
    int32_t Right = 0, Left = 0, Jump = 0, Up = 0, Down = 0, Special = 0;
};
void RunFrame(CharClass& c, const CharInput& input);

// A short click that the test can load and listen for. Every other sound the characters own is
// silenced by the tests that listen, so whatever is heard is this one.
class SoundProbe {
public:
    SoundProbe();  // needs the working folder of a PlayfieldTest
    int32_t Handle() const { return ProbeHandle; }
    // Drains the mixer; true when anything sounded since the last call.
    bool Heard();

private:
    int32_t ProbeHandle;
};

// Each test runs in its own empty folder (with Stage/ and data/) on a reset course.
class PlayfieldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Dir;

private:
    std::unique_ptr<ScopedWorkingDir> WorkingDir;
};

// A character standing on the reset course's bottom row at the given x.
void PlaceOnFloor(CharClass& c, double x);
// Silences every sound a character owns.
void MuteCharacter(CharClass& c);
