/*
 * Helpers for the play-field tests. RunFrame feeds one frame of input to a character, calling its
 * steps in a fixed order. SoundProbe writes a tiny 16-bit PCM WAV click into the working folder,
 * loads it through the kit, and detects it by mixing the audio output. PlayfieldTest gives each
 * test a temporary working folder holding Stage and data and a reset game state, and restores the
 * previous folder before deleting it. SoundProbe writes through a relative path, so it must be
 * built after SetUp has switched the working folder.
 */
#include "chars_support.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/GameState.h"
#include "game/Map.h"
#include "kit/Kit.h"
#include "kit/audio/Audio.h"

namespace {

void Put16(std::ofstream& out, uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); }
void Put32(std::ofstream& out, uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); }

// 64 loud mono samples: shorter than one frame of the mix, so each play is heard in one frame.
void WriteClick(const std::string& path) {
    const uint32_t samples = 64;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus 64 samples of 2
    // bytes, which is 164.
    Put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    // The standard PCM fields follow in order: format 1, one channel, 44100 Hz, byte rate 44100 ×
    // 2 = 88200, block align 2 and 16 bits per sample.
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 44100);
    Put32(out, 88200);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) Put16(out, 20000);
}

}  // namespace

void RunFrame(CharClass& c, const CharInput& input) {
    c.Walk(input.Right, input.Left);
    c.Jump(input.Jump);
    c.AirAction(input.Jump);
    c.Special(input.Up, input.Down, input.Special);
    c.Move(false);
}

SoundProbe::SoundProbe() {
    std::filesystem::create_directories("probe");
    WriteClick("probe/click.wav");
    ProbeHandle = KitLoadSound("probe/click.wav", 3, -1);
    // Drains the mixer once, so that the first real query reports only sounds played after
    // construction.
    Heard();
}

bool SoundProbe::Heard() {
    // Room for 4096 frames of two samples each, the count passed to MixInto.
    std::vector<int16_t> mix(2 * 4096);
    bool any = false;
    // Eight passes mix far more than the 64-sample click, so a sound played before the call ends
    // inside this call and cannot leak into the next one.
    for (int pass = 0; pass < 8; ++pass) {
        kit::audio::MixInto(mix.data(), 4096);
        for (int16_t sample : mix) any = any || sample != 0;
    }
    return any;
}

void PlayfieldTest::SetUp() {
    EnsureHeadlessKit();
    Dir = MakeTempDir("hoshi-play");
    std::filesystem::create_directory(Dir + "/Stage");
    std::filesystem::create_directory(Dir + "/data");
    WorkingDir = std::make_unique<ScopedWorkingDir>(Dir);
    ResetGameState();
}

void PlayfieldTest::TearDown() {
    // The previous working folder is restored first, so the process is not left inside the folder
    // being removed.
    WorkingDir.reset();
    std::filesystem::remove_all(Dir);
}

void PlaceOnFloor(CharClass& c, double x) {
    c.PosX = x;
    // The bottom row starts at y 480, and feet sit at PosY + 21. This gives feet at 479, the same
    // spot a falling character lands on.
    c.PosY = 480.0 - 22.0;
    c.SpeedX = c.SpeedY = c.StepX = c.StepY = 0.0;
    c.Jumping = c.Airborne = false;
}

void MuteCharacter(CharClass& c) {
    // After this no owned sound can play. Only a handle assigned afterwards, such as the probe's,
    // can be heard.
    for (int32_t& sound : c.Sounds) sound = -1;
}
