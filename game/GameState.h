// The process-wide state the game keeps between frames outside its scene objects: the run mode,
// the course, the scene requests, the music state and the players' input. Scenes' own animation
// counters (the title's and the menu's blinks) run on across visits by design and are not part
// of it.
#pragma once

// Puts all of it back as a run starts from a fresh process: GameMode 0, the empty course of
// MapReset (which also reseeds the chunk generator), no scene request, no music asked for,
// default input.
// Sound handles in BgmTable and the tile pictures are kept: they belong to the loaded data.
void ResetGameState();
