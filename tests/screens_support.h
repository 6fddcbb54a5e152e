// Shared by the screen and saved-data tests: a fresh working folder per test and menu input driven
// frame by frame through the players' action counters.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TestKit.h"

// Kept in their own namespace: every test file shares one binary.
namespace screens_test {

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

// Each test runs in its own empty working folder with the input, scene request, GameMode and music
// globals at their program-start values.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Dir;

private:
    std::unique_ptr<ScopedWorkingDir> WorkingDir;
};

}  // namespace screens_test
