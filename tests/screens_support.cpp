/*
 * Helpers for the screen tests. They fake input by rewriting InputState hold counters one frame
 * per call, read and write files in the test's folder, write opaque RGB pictures with libpng, and
 * read back-buffer pixels. ScreensTest prepares the headless kit, resets the game globals and
 * switches into a new temporary folder. Counters only grow across calls, so call the input helpers
 * once per simulated frame.
 */
#include "screens_support.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/Bgm.h"
#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "game/GameState.h"
#include "input/InputState.h"

namespace screens_test {

// A listed player and action pair counts up (1 on the first frame, 2 on the next); every other
// pair drops to 0. An empty list releases everything, and a duplicate pair counts once.
void HoldActions(std::initializer_list<HeldAction> held) {
    for (int p = 0; p < PlayerCount; ++p) {
        for (int a = 0; a < ActionCount; ++a) {
            bool down = false;
            for (const HeldAction& h : held) down = down || (h.Player == p && h.Action == a);
            InputState.ActionHold[p][a] = down ? InputState.ActionHold[p][a] + 1 : 0;
        }
    }
}

// Keys 0 to 255 and pad slots follow the same counting. UpdateActions runs last, so the action
// counters come from this frame's raw state.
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
    // A missing file reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::path p(path);
    // A bare file name has no parent, so no folder is made.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // The temporary stream is flushed and closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

void WritePng(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& colour) {
    // This makes the folders and an empty file before fopen, which creates no folders.
    WriteText(path, "");
    FILE* file = std::fopen(path.c_str(), "wb");
    // ASSERT returns from this void function, so a failed open writes nothing.
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    // Eight bits per channel and no alpha, so the picture is opaque.
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(width * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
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

// The top three bytes hold red, green and blue, so shifting right by 8 gives 0xRRGGBB.
uint32_t ScreenColourAt(const std::vector<uint32_t>& screen, int x, int y) { return screen[y * 640 + x] >> 8; }

void ScreensTest::SetUp() {
    EnsureHeadlessKit();
    ResetGameState();
    Dir = MakeTempDir("hoshi-screens");
    WorkingDir = std::make_unique<ScopedWorkingDir>(Dir);
}

void ScreensTest::TearDown() {
    // The working-folder guard is released before the folder is removed. Removal errors are
    // ignored, so cleanup cannot fail a test.
    WorkingDir.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Dir, ignored);
}

}  // namespace screens_test
