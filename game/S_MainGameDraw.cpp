// The main game's picture, back to front: background, blackboards, tiles, characters, fog,
// darkness, goal and the read-out.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "frame/ScreenWords.h"
#include "game/Blackboards.h"
#include "game/GameMode.h"
#include "game/Map.h"
#include "game/RunModes.h"
#include "game/S_MainGameClass.h"
#include "game/Trunc.h"
#include "kit/Kit.h"

namespace {

// The markers show for the first three seconds of a run; a character's picture is 40x56 around
// (x, y - 30), and a marker sits just above it.
constexpr int32_t MarkerFrames = 180;
constexpr double CharacterWidth = 40.0, CharacterHeight = 56.0;
constexpr int MarkerRise = 78;
constexpr int MarkerWidth = 26, MarkerHeight = 18;
constexpr int MarkerColours[4][3] = {{220, 50, 50}, {50, 110, 235}, {40, 170, 70}, {225, 170, 20}};

// Blocks are boxes, not chip pictures; left is the tile's screen x before truncation.
void DrawBlock(double tileX, int y, int fill, int outline) {
    KitDrawBox(Trunc(tileX - ViewX), y, Trunc(tileX + 32.0 - ViewX), y + 32, fill, 1);
    KitDrawBox(Trunc(tileX + 28.0 - ViewX), y + 28, Trunc(tileX + 4.0 - ViewX), y + 4, outline, 0);
}

}  // namespace

void MapDraw(bool whiteMode) {
    if (whiteMode) {
        KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
        KitSetDrawBright(0, 0, 0);
    }
    const int blockFill = KitGetColor(20, 20, 20);
    const int hardFill = KitGetColor(160, 80, 80);
    const int steelFill = KitGetColor(160, 160, 160);
    const int blockFrame = KitGetColor(150, 150, 255);
    const int frameHard = KitGetColor(200, 200, 255);
    const double firstColumn = ViewX * 0.03125;
    for (int row = 1; row < MapRows; ++row) {
        const int y = 32 * (row - 1);
        for (int column = Trunc(firstColumn); column < firstColumn + 20.0 + 1.0; ++column) {
            if (column < 0 || column >= MapColumns) continue;
            const double tileX = column * 32.0;
            const int32_t code = TileMap[row][column];
            switch (code) {
                case TileBlock: DrawBlock(tileX, y, blockFill, blockFrame); break;
                case TileHardBlock: DrawBlock(tileX, y, hardFill, frameHard); break;
                case TileSteel: DrawBlock(tileX, y, steelFill, frameHard); break;
                default:
                    KitDrawImageRotated(Trunc(tileX - ViewX + 16.0), y + 16, 1.0, 0.0,
                                        ChipImages[code], 1, 0);
                    break;
            }
        }
    }
    KitSetDrawBright(255, 255, 255);
}

void S_MainGameClass::Draw() {
    KitDrawImageRotated(320, 240, 1.0, 0.0, BackImage, 0, 0);
    // On the frame a goal is reached GameMode is already negated, which selects no challenge row.
    const RunModeRow& mode = RunModeOf(GameMode);
    if (mode.Blackboards) DrawBlackboards();
    MapDraw(mode.WhiteMode);
    for (int32_t slot : PlayerChar) {
        if (slot == -1) continue;
        Chars[slot]->DrawEffect();
        Chars[slot]->Draw(mode.WhiteMode);
    }
    if (ScrollSpeed > 0.0) DrawFog();
    DrawDarkness();
    if (GoalScreens >= 0) DrawGoal();
    DrawPlayerMarkers();
    DrawReadOut();
}

void S_MainGameClass::DrawBlackboards() const {
    const int t = Trunc(TotalDistance);
    for (int i = 0; i < 6; ++i) {
        const Blackboard& board = Blackboards[i];
        if (board.CourseX - 1280 < t && t < board.CourseX + 320) {
            KitDrawImageRotated(board.CourseX - t, board.ScreenY, BlackboardScale, 0.0, BoardImages[i], 0, 0);
        }
    }
}

// Twice the view's speed, three copies a screen apart, fading in once the course scrolls.
void S_MainGameClass::DrawFog() const {
    KitSetBlendMode(1, FogFrames - 1);
    const int view = Trunc(ViewX);
    for (int x : {160, 480, 800}) KitDrawImageRotated(2 * (x - view), 240, 1.0, 0.0, FogImage, 1, 0);
    KitSetBlendMode(0, 255);
}

void S_MainGameClass::DrawDarkness() const {
    KitSetDrawBright(20, 0, 30);
    KitDrawImageRotated(50, 240, 1.0, 0.0, DarkImage, 1, 0);
    KitSetDrawBright(255, 255, 255);
}

void S_MainGameClass::DrawGoal() const {
    const int t = Trunc(TotalDistance);
    if (t / 640 < GoalScreens - 1) return;
    const int goalX = GoalScreens * 640 - t;
    KitDrawImageRotated(goalX + 638, 240, 1.0, 0.0, DarkImage, 1, 1);
    KitDrawBox(goalX + 688, 0, 688, 480, KitGetColor(255, 255, 255), 1);
}

bool S_MainGameClass::Overlaps(int32_t slot) const {
    for (int32_t other : PlayerChar) {
        if (other == -1 || other == slot) continue;
        if (std::fabs(Chars[slot]->PosX - Chars[other]->PosX) < CharacterWidth &&
            std::fabs(Chars[slot]->PosY - Chars[other]->PosY) < CharacterHeight)
            return true;
    }
    return false;
}

void S_MainGameClass::DrawPlayerMarkers() const {
    const RunKind kind = RunKindOf(StartMode);
    if (kind != RunKind::TwoPlayers && kind != RunKind::Cooperation) return;
    std::vector<std::pair<int, int>> placed;  // markers already drawn, by their centre and top
    for (int player = 0; player < 4; ++player) {
        const int32_t slot = PlayerChar[player];
        if (slot == -1 || (FramesPlayed > MarkerFrames && !Overlaps(slot))) continue;
        int x = Trunc(Chars[slot]->PosX) - Trunc(ViewX);
        const int y = std::max(0, Trunc(Chars[slot]->PosY) - MarkerRise);
        // Characters on one spot get their markers side by side rather than one over the other.
        while (std::any_of(placed.begin(), placed.end(), [&](const std::pair<int, int>& p) {
            return std::abs(p.first - x) < MarkerWidth && std::abs(p.second - y) < MarkerHeight;
        }))
            x += MarkerWidth;
        placed.push_back({x, y});
        const int* rgb = MarkerColours[player];
        KitDrawBox(x - MarkerWidth / 2 + 1, y, x + MarkerWidth / 2 - 1, y + MarkerHeight, KitGetColor(rgb[0], rgb[1], rgb[2]), 1);
        KitDrawFormatString(x - 8, y + 1, KitGetColor(255, 255, 255), "%dP", player + 1);
    }
}

void S_MainGameClass::DrawReadOut() const {
    const int t = Trunc(TotalDistance);
    KitDrawFormatString(20, 20, KitGetColor(255, 255, 255), Words().ReadOut, (t - 96) / 2, t / 640, ScrollSpeed);
}
