#include "screens_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Bgm.h"
#include "app/SceneClass.h"
#include "game/GameMode.h"
#include "input/InputState.h"

void HoldActions(std::initializer_list<HeldAction> held) {
    for (int p = 0; p < PlayerCount; ++p) {
        for (int a = 0; a < ActionCount; ++a) {
            bool down = false;
            for (const HeldAction& h : held) down = down || (h.Player == p && h.Action == a);
            InputState.ActionHold[p][a] = down ? InputState.ActionHold[p][a] + 1 : 0;
        }
    }
}

void HoldRaw(std::initializer_list<int> keys, std::initializer_list<HeldPadSlot> slots) {
    for (int k = 0; k < 256; ++k) {
        bool down = false;
        for (int key : keys) down = down || key == k;
        InputState.KeyHold[k] = down ? InputState.KeyHold[k] + 1 : 0;
    }
    for (int p = 0; p < PlayerCount; ++p) {
        for (int s = 0; s < PadSlotCount; ++s) {
            bool down = false;
            for (const HeldPadSlot& h : slots) down = down || (h.Pad == p && h.Slot == s);
            InputState.PadHold[p][s] = down ? InputState.PadHold[p][s] + 1 : 0;
        }
    }
    UpdateActions();
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

void ScreensTest::SetUp() {
    EnsureHeadlessKit();
    ResetInputState();
    NextScene = -1;
    ReplaceScene = 0;
    GameMode = 0;
    BgmState = 0;
    CurrentBgm = 0;
    Dir = MakeTempDir("hoshi-screens");
    WorkingDir = std::make_unique<ScopedWorkingDir>(Dir);
}

void ScreensTest::TearDown() {
    WorkingDir.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Dir, ignored);
}
