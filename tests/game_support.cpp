/*
 * Sets up and tears down the per-test game environment and implements the helpers declared in
 * game_support.h. GameTest brings up the headless kit, resets the game's globals, makes a
 * temporary folder and holds a ScopedWorkingDir on it for the test's length; TearDown drops that
 * holder before deleting the folder. SoundProbe writes a tiny WAV into that folder, loads it
 * through the kit and listens by draining the mixer. The input helpers rebuild every hold counter
 * each call, so each call is one frame and every call must list all inputs meant to be down.
 */
#include "game_support.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameState.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/audio/Audio.h"

namespace game_test {

void GameTest::SetUp() {
    EnsureHeadlessKit();
    ResetGameState();
    Dir = MakeTempDir("hoshi-game");
    WorkingDir = std::make_unique<ScopedWorkingDir>(Dir);
}

void GameTest::TearDown() {
    // Dropped before the folder is removed, so the folder is no longer held by the test while it
    // is deleted; removal errors are ignored so teardown never fails the test.
    WorkingDir.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Dir, ignored);
}

void PlayfieldTest::SetUp() {
    GameTest::SetUp();
    std::filesystem::create_directory("Stage");
    std::filesystem::create_directory("data");
}

namespace {

void Put16(std::ofstream& out, uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); }
void Put32(std::ofstream& out, uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); }

// 64 loud mono samples: shorter than one frame of the mix, so each play is heard in one frame.
void WriteClick(const std::string& path) {
    const uint32_t samples = 64;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // 36 + 64 * 2 = 164: the 4 bytes of "WAVE", the 24-byte fmt chunk and the 8-byte data header,
    // then the 128 sample bytes.
    Put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 44100);
    // Byte rate is 44100 frames * 2 bytes per mono 16-bit frame = 88200; block align below is
    // those same 2 bytes.
    Put32(out, 88200);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, samples * 2);
    // Every sample is a non-zero constant, so any frame of the mix that carries the click comes
    // out non-zero.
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
    // The first call empties whatever was already in the mixer, so the test's first Heard()
    // reports only sounds played after construction.
    Heard();
}

bool SoundProbe::Heard() {
    std::vector<int16_t> mix(2 * 4096);
    bool any = false;
    // All eight passes of 4096 stereo frames are mixed even once a sound is found, so the mixer is
    // drained and the next call starts from silence.
    for (int pass = 0; pass < 8; ++pass) {
        kit::audio::MixInto(mix.data(), 4096);
        for (int16_t sample : mix) any = any || sample != 0;
    }
    return any;
}

void PlaceOnFloor(CharClass& c, double x) {
    c.PosX = x;
    c.PosY = 480.0 - 22.0;
    // Speeds and steps are zeroed along with the jump flags, so the character starts at rest
    // rather than keeping motion from before.
    c.SpeedX = c.SpeedY = c.StepX = c.StepY = 0.0;
    c.Jumping = c.Airborne = false;
}

void MuteCharacter(CharClass& c) {
    for (int32_t& sound : c.Sounds) sound = -1;
}

void HoldActions(std::initializer_list<HeldAction> held) {
    for (int p = 0; p < PlayerCount; ++p) {
        for (int a = 0; a < ActionCount; ++a) {
            bool down = false;
            for (const HeldAction& h : held) down = down || (h.Player == p && h.Action == a);
            // A held action counts up by one per call (1 on its first frame, 2 on the next); any
            // action not listed drops back to 0 at once.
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
    // Called only after every key and pad counter is set, so it sees this frame's raw input as a
    // whole.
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

void WritePng(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& colour) {
    // Writing an empty file first makes the parent folders; fopen with "wb" then truncates it.
    WriteText(path, "");
    FILE* file = std::fopen(path.c_str(), "wb");
    // On failure the ASSERT returns from this void function, so nothing below runs with a null
    // file.
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(width * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            // 0xRRGGBB is split into the three RGB bytes of the pixel, e.g. 0x12AB34 gives 0x12,
            // 0xAB, 0x34.
            row[x * 3] = c >> 16 & 0xFF;
            row[x * 3 + 1] = c >> 8 & 0xFF;
            row[x * 3 + 2] = c & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// The buffer is read as rows of 640 pixels; shifting right by 8 drops the low byte and leaves the
// top three as 0xRRGGBB.
uint32_t ScreenColourAt(const std::vector<uint32_t>& screen, int x, int y) { return screen[y * 640 + x] >> 8; }

}  // namespace game_test
