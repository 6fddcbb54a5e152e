// The top-five table of the mode just played, with the newest result marked; follows the game
// over picture after a normal or cooperation run and returns to the menus on player 1's jump.
#pragma once

#include <cstdint>
#include <iterator>

#include "frame/SceneClass.h"
#include "manifest/DataManifest.h"
#include "save/ScoreFiles.h"

class S_ScoreClass : public SceneClass {
public:
    void Enter() override;
    // Restarts the menu music for the mode select underneath.
    void Leave() override;
    void Update() override;
    void Draw() override;

    int32_t BackImage = -1;
    int32_t NewestDigits[10] = {};  // cells 0..9 of the newest row's digit set
    int32_t OtherDigits[10] = {};
    int32_t ElementImage = -1;
    int32_t ModeLabels[std::size(Data::ScoreTables)] = {-1, -1, -1};  // by ScoreTableId
    int32_t NewestMarker = -1;
    int32_t ScoreTable[ScoreRows] = {};
    int32_t NewestRank = ScoreNotRanked;
};

// The digit for 10^place of a score as drawn in the table; 0 past the tenth digit. A hand-edited
// negative score has no cells to show and is drawn as 0.
int32_t ScoreDigit(int32_t score, int32_t place);
