#include "app/scripted/FrameTrace.h"

#include <cinttypes>

#include "frame/Bgm.h"
#include "app/GameApp.h"
#include "app/GameLanguage.h"
#include "frame/ScreenWords.h"
#include "game/GameMode.h"
#include "game/Map.h"
#include "game/S_MainGameClass.h"
#include "game/chars/CharClass.h"

namespace {

void Append(std::string& line, const char* format, auto... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    line += buffer;
}

// Every player who still has a character: its slot, position, speeds and air state.
void AppendPlayers(std::string& line, const S_MainGameClass& game) {
    for (int i = 0; i < 4; ++i) {
        const int32_t slot = game.PlayerSlot(i);
        const CharClass* c = slot >= 0 ? game.Character(slot) : nullptr;
        if (!c) continue;
        Append(line, " p%d.slot=%d p%d.PosX=%.17g p%d.PosY=%.17g", i, slot, i, c->PosX, i, c->PosY);
        Append(line, " p%d.SpeedX=%.17g p%d.SpeedY=%.17g", i, c->SpeedX, i, c->SpeedY);
        Append(line, " p%d.Jumping=%d p%d.Airborne=%d", i, c->Jumping ? 1 : 0, i, c->Airborne ? 1 : 0);
    }
}

}  // namespace

std::string FormatTraceLine(int frame, const GameApp& app) {
    std::string line;
    Append(line, "frame=%d scene=%d depth=%zu GameMode=%d NextScene=%d BgmState=%d", frame, app.TopSceneId(),
           app.Stack().Scenes().size(), GameMode, NextScene, BgmState);
    Append(line, " ViewX=%.17g TotalDistance=%.17g ScrollSpeed=%.17g", ViewX, TotalDistance, ScrollSpeed);
    if (app.TopSceneId() == SceneMainGame) AppendPlayers(line, static_cast<const S_MainGameClass&>(*app.SceneFor(SceneMainGame)));
    // Only paused frames and the options say so, so the traces of runs without them keep their form.
    if (app.Paused()) line += " paused=1";
    if (app.Options().Active()) Append(line, " options=%d", static_cast<int>(app.Options().Chosen()));
    // Likewise a run in English, so that an edition that plays a script in the wrong language shows it.
    if (ScreenLanguage() != GameLanguage::Japanese) Append(line, " lang=%s", LanguageName(ScreenLanguage()));
    return line;
}
