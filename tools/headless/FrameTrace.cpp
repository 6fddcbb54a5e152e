/*
 * Formats one trace line per frame: frame number, top scene, scene stack depth and three global
 * state values.
 */
#include "FrameTrace.h"

#include <cinttypes>

#include "app/Bgm.h"
#include "app/GameApp.h"
#include "game/GameMode.h"

namespace {

// Each piece is cut to 127 characters by snprintf.
void Append(std::string& line, const char* format, auto... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    line += buffer;
}

}  // namespace

std::string FormatTraceLine(int frame, const GameApp& app) {
    std::string line;
    Append(line, "frame=%d scene=%d depth=%zu GameMode=%d NextScene=%d BgmState=%d", frame, app.TopSceneId(),
           app.Stack().Scenes().size(), GameMode, NextScene, BgmState);
    return line;
}
