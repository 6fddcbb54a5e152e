#include "FrameTrace.h"

#include <cinttypes>

#include "app/Bgm.h"
#include "app/GameApp.h"
#include "game/GameMode.h"

namespace {

void Append(std::string& line, const char* format, auto... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    line += buffer;
}

int32_t TopSceneId(const GameApp& app) {
    const auto& scenes = app.Stack().Scenes();
    if (scenes.empty()) return -1;
    for (int32_t id = SceneTitle; id <= SceneScore; ++id)
        if (app.SceneFor(id) == scenes.back()) return id;
    return -1;
}

}  // namespace

std::string FormatTraceLine(int frame, const GameApp& app) {
    std::string line;
    Append(line, "frame=%d scene=%d depth=%zu GameMode=%d NextScene=%d BgmState=%d", frame, TopSceneId(app),
           app.Stack().Scenes().size(), GameMode, NextScene, BgmState);
    return line;
}
