// Kept apart from the table code so that the tables can be used without the play field's map.
#include "game/ScoreUpdate.h"

#include "game/GameMode.h"
#include "game/Map.h"
#include "save/ScoreFiles.h"

void ScoreUpdate() { RecordRunResult(GameMode, RunResult(TotalDistance)); }
