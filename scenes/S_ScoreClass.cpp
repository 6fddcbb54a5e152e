/*
 * Shows the saved table for the mode just played. Enter takes the file name from GameMode, reads
 * the scores and the newest rank, and loads two digit sets. Draw writes each row as five digit
 * cells, right to left, and uses the other set plus a marker for the newest row. Only player 1's
 * jump returns to the menus.
 */
#include "scenes/S_ScoreClass.h"

#include <cstdio>
#include <iterator>

#include "frame/Bgm.h"
#include "game/DataPictures.h"
#include "game/GameMode.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

namespace {

constexpr int32_t DigitsPerRow = 5;
// By ScoreTableId; the shared table's label is drawn a little larger.
constexpr double LabelScales[] = {0.8, 0.8, 0.82};
// Whole numbers rather than pow(), whose results are the C library's to round.
constexpr int32_t PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

void LoadDigits(const Data::CellSheet& sheet, int32_t cells[10]) {
    static_assert(Data::NewestDigits.Cut.Count == 10 && Data::OtherDigits.Cut.Count == 10, "a cell per digit");
    int handles[10];
    for (int i = 0; i < 10; ++i) handles[i] = -1;
    LoadCells(sheet, handles);
    for (int i = 0; i < 10; ++i) cells[i] = handles[i];
}

void DrawAt(int x, int y, double scale, int32_t image) { KitDrawImageRotated(x, y, scale, 0.0, image, 1, 0); }

}  // namespace

// Worked: for 12345 at place 1, 12345 / 10 = 1234, and 1234 % 10 = 4. A place outside 0..9 or a
// negative score gives 0.
int32_t ScoreDigit(int32_t score, int32_t place) {
    if (score < 0 || place < 0 || place >= static_cast<int32_t>(std::size(PowersOfTen))) return 0;
    return score / PowersOfTen[place] % 10;
}

void S_ScoreClass::Enter() {
    BackImage = KitLoadImage(Data::ScoreBackground, 0);
    char path[64];
    std::snprintf(path, sizeof path, "%s", ScoreFileName(GameMode));
    // ReadScoreFile receives zeros and ScoreNotRanked, so anything it leaves unset draws as 0 with
    // no marker.
    for (int32_t& score : ScoreTable) score = 0;
    NewestRank = ScoreNotRanked;
    ReadScoreFile(path, ScoreTable, &NewestRank);
    LoadDigits(Data::NewestDigits, NewestDigits);
    LoadDigits(Data::OtherDigits, OtherDigits);
    ElementImage = KitLoadImage(Data::ScoreHeading, 0);
    for (size_t i = 0; i < std::size(Data::ScoreTables); ++i) ModeLabels[i] = KitLoadImage(Data::ScoreTables[i].Label, 0);
    NewestMarker = KitLoadImage(Data::NewestMarker, 0);
}

void S_ScoreClass::Leave() {
    RestartMenuMusic();
}

void S_ScoreClass::Update() {
    // Only player 1 is read here, and only on the first frame of the press.
    if (InputState.ActionHold[0][ActJump] == 1) NextScene = SceneReturn;
}

void S_ScoreClass::Draw() {
    DrawAt(320, 240, 1.0, BackImage);
    DrawAt(320, 90, 1.0, ElementImage);
    const ScoreTableId table = ScoreTableOf(GameMode);
    DrawAt(320, 125, LabelScales[table], ModeLabels[table]);
    for (int32_t i = 0; i < ScoreRows; ++i) {
        const int y = 180 + 50 * i;
        const int32_t* cells = i == NewestRank ? NewestDigits : OtherDigits;
        // j = 0 is the units digit at x 380, and j = 4 the ten-thousands at x 260, so only the low
        // five digits are drawn.
        for (int32_t j = 0; j < DigitsPerRow; ++j) DrawAt(380 - 30 * j, y, 1.0, cells[ScoreDigit(ScoreTable[i], j)]);
        if (i == NewestRank) DrawAt(200, y, 1.0, NewestMarker);
    }
}
