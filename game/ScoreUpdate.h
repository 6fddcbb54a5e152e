// The score update of a run that just ended with everyone out.
#pragma once

// The result of TotalDistance goes into the table of the current GameMode. A failed write leaves
// the old file whole; the game goes on either way.
void ScoreUpdate();
