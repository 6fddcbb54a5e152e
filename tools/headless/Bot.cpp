/*
 * Gives soak runs random but plausible play and damages data files between runs. Each frame,
 * PlanFrame releases the bot's own Escape press, plans every player's actions from the habit table
 * for the top scene, and now and then presses Escape again. Actions become a key or a joypad bit
 * through the players' current bindings, and SetInput passes only real changes to the press
 * callback. When a run gives way to the menus, MaybeDamageFiles sometimes breaks one save, chunk
 * or archive file.
 */
#include "Bot.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "frame/SceneClass.h"
#include "input/InputState.h"
#include "manifest/DataManifest.h"

namespace {

constexpr int EscapeScanCode = 0x01;

// How likely a player starts pressing each action in one frame, and for how long, by scene kind.
struct ActionHabit {
    // Chance that an idle action starts being pressed in a given frame.
    double Start;
    // The hold length is drawn evenly from MinFrames to MaxFrames, both included.
    int MinFrames;
    int MaxFrames;
};

// Menus: short taps, mostly directions and confirm, now and then back.
constexpr ActionHabit MenuHabits[7] = {
    {0.02, 1, 2}, {0.008, 1, 2}, {0.004, 1, 2}, {0.01, 1, 20}, {0.01, 1, 20}, {0.015, 1, 20}, {0.01, 1, 20}};
// Play: run right, jump often and for varied lengths, shoot and swap now and then.
constexpr ActionHabit PlayHabits[7] = {
    {0.05, 2, 14}, {0.03, 1, 2}, {0.005, 1, 2}, {0.02, 1, 30}, {0.02, 1, 30}, {0.2, 20, 120}, {0.02, 5, 30}};

bool IsMenu(int32_t scene) { return scene == SceneTitle || scene == SceneModeSelect; }

}  // namespace

// Checks against Held so that Press sees only changes: the Escape release that PlanFrame asks for
// every frame reaches Press only in the frame after a press.
void Bot::SetInput(const ScriptInput& input, bool down) {
    const bool held = Held.count(input) > 0;
    if (held == down) return;
    if (down)
        Held.insert(input);
    else
        Held.erase(input);
    Press(input, down);
}

void Bot::SetAction(int player, int action, bool down) {
    const int key = InputState.KeyBinding[player][action];
    const int slot = InputState.PadBinding[player][action];
    ScriptInput input;
    // The keyboard is used when the key binding is a valid scan code and this hold was not marked
    // for the pad; pad 0 means keyboard and pads count from 1 for player 0; an action with neither
    // binding is not pressed.
    if (key >= 0 && key < 256 && !UsePad[player][action]) {
        input.Pad = 0;
        input.Code = key;
    } else if (slot >= 0 && slot < PadSlotCount) {
        input.Pad = player + 1;
        input.Code = PadSlotBit[slot];
    } else {
        return;
    }
    SetInput(input, down);
}

void Bot::PlanPlayer(int player, int32_t topScene) {
    const ActionHabit* habits = topScene == SceneMainGame ? PlayHabits : MenuHabits;
    for (int a = 0; a < ActionCount; ++a) {
        // A hold drawn as 2 is released two frames after the frame it was pressed in, because the
        // press frame does not count down.
        int& left = HoldLeft[player][a];
        if (left > 0) {
            --left;
            if (left == 0) SetAction(player, a, false);
            continue;
        }
        // The score table listens to player 1 only; give him the confirm press there.
        double start = habits[a].Start;
        if (topScene == SceneScore && a == ActJump) start = player == 0 ? 0.02 : 0.002;
        if (!Chance(start)) continue;
        // Below(n) draws from 0 to n-1, so the sum lies in the range MinFrames to MaxFrames, both
        // included.
        left = habits[a].MinFrames + Below(habits[a].MaxFrames - habits[a].MinFrames + 1);
        UsePad[player][a] = Chance(0.3);
        SetAction(player, a, true);
    }
}

void Bot::PlanFrame(int32_t topScene, size_t depth) {
    // Release the bot's own Escape press after one frame.
    SetInput(ScriptInput{0, EscapeScanCode}, false);
    for (int p = 0; p < PlayerCount; ++p) PlanPlayer(p, topScene);
    // Escape from deep in the game, never on the title alone (that would quit).
    if (EscapeCooldown > 0) --EscapeCooldown;
    // The cooldown starts at 600, so there is no Escape in the first 600 frames and at least 600
    // frames between two presses.
    if (depth > 1 && EscapeCooldown == 0 && Chance(IsMenu(topScene) ? 0.0005 : 0.0002)) {
        SetInput(ScriptInput{0, EscapeScanCode}, true);
        EscapeCooldown = 600;
    }
}

void Bot::MaybeDamageFiles(int32_t topScene) {
    // Fires only on the frame the top scene turns from a non-menu into a menu, so each end of a
    // run gets one chance of 30%.
    const bool runJustEnded = IsMenu(topScene) && !IsMenu(LastScene);
    LastScene = topScene;
    if (!runJustEnded || !Chance(0.3)) return;
    // The three kinds of damage are equally likely; chunk and archive files are damaged only if
    // they exist.
    switch (Below(3)) {
        case 0: DamageTextFile(Data::SaveFiles[Below(int(std::size(Data::SaveFiles)))]); break;
        case 1: {
            const std::string name = Data::RandomChunks.PathAt(Below(Data::RandomChunks.Count));
            if (std::filesystem::exists(name)) DamageTextFile(name);
            break;
        }
        default: {
            const std::string archive = Data::ArchiveOf(Data::GameFolders[Below(int(std::size(Data::GameFolders)))]);
            if (std::filesystem::exists(archive)) FlipArchiveByte(archive);
        }
    }
}

void Bot::DamageTextFile(const std::string& path) {
    // One of six contents replaces the whole file, and half the time 2000 random bytes are added
    // after it.
    static const char* const damages[] = {"", "abc\n", "-5\n-99999\n", "99999999999999999999\n1\n",
                                          "12\n", "\x01\x02\xff\xfe garbage"};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << damages[Below(6)];
    if (Chance(0.5))
        for (int i = 0; i < 2000; ++i) out << static_cast<char>(Below(256));
}

void Bot::FlipArchiveByte(const std::string& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(0, std::ios::end);
    const auto size = static_cast<long long>(file.tellg());
    // tellg gives -1 when the file could not be opened, and an empty file has no byte to flip;
    // both end here.
    if (size <= 0) return;
    const long long position = std::uniform_int_distribution<long long>(0, size - 1)(Random);
    file.seekg(position);
    char byte = 0;
    file.read(&byte, 1);
    // Flips a single randomly chosen bit of the byte, in place, without changing the file's size.
    byte = static_cast<char>(byte ^ (1 << Below(8)));
    file.seekp(position);
    file.write(&byte, 1);
}
