// The scrolling course: a window of three screens of tiles fed by stage chunk files, and the tile
// queries with which characters and their attacks meet it. Plain global state, one per process,
// set up anew by MapReset at the start of every run.
#pragma once

#include <cstdint>

inline constexpr int MapRows = 16;     // row 0 lies above the screen and stays empty
inline constexpr int MapColumns = 60;  // three screens of 20 columns
inline constexpr int TileSize = 32;
inline constexpr int ChipCount = 12;   // tile codes 0..11

// Row-major tile codes; columns 40..59 always hold the chunk appended last.
extern int32_t TileMap[MapRows][MapColumns];
// Map x of the screen's left edge.
extern double ViewX;
// How far the view has travelled; never reduced, so the score can be read from it.
extern double TotalDistance;
// Automatic scroll per frame; 0 until the first append made during play.
extern double ScrollSpeed;
// One picture per tile code, cut by the main game's Enter.
extern int32_t ChipImages[ChipCount];

// Empty course with solid rows 1 and 15, view at 96, no scroll; seeds rand() from GameTime().
void MapReset();
// Drops the oldest screen and reads chunk `number` into the right third; a missing or short file
// leaves the previous chunk's codes in place, so that chunk repeats.
void MapAppendChunk(int32_t number);
void MapAppendRandomChunk();
// The first chunk of a run of the given mode, right after MapReset.
void MapAppendFirstChunk(int32_t gameMode);
// Every later chunk: the mode's sequence or a random draw with the mode's exclusions.
void MapAppendNextChunk(int32_t gameMode);

// Tile code at a map position; 0 outside the map.
int32_t MapGetTile(double x, double y);

// Probe queries: (x, y) is a probe point, (vx, vy) the step it means to make this frame. A query
// that stops the point shortens the step in place so that later probes see the shortened step.
// 0 nothing, 1 stopped moving right, 2 stopped moving left, 3 landed, 4 stopped moving up (or
// resting inside a solid tile), 5 on a spring.
int32_t MapHitSolid(double x, double y, double& vx, double& vy);
int32_t MapHitFloorOnly(double x, double y, double& vx, double& vy);
int32_t MapHitCeilingOnly(double x, double y, double& vx, double& vy);
int32_t MapHitRightOnly(double x, double y, double& vx, double& vy);
int32_t MapHitLeftOnly(double x, double y, double& vx, double& vy);

// Stores `replacement` where the tile equals `expected`; false (and no change) otherwise or
// outside the map.
bool MapReplaceTile(double x, double y, int32_t expected, int32_t replacement);

// Draws the visible tiles; whiteMode paints a white screen with black tiles.
void MapDraw(bool whiteMode);
