// The scrolling course: a window of three screens of tiles fed by stage chunk files, and the tile
// queries with which characters and their attacks meet it. Plain global state, one per process,
// set up anew by MapReset at the start of every run.
#pragma once

#include <cfloat>
#include <cstdint>

#include "game/GameRandom.h"
#include "manifest/DataManifest.h"
#include "manifest/TileCodes.h"

// A run is a sequence of double operations that every platform must round alike: each result to
// a double at once, as SSE2 and WebAssembly do. x87's wider registers would take a replay off
// its recorded course.
static_assert(FLT_EVAL_METHOD == 0, "the play field needs every double operation rounded to double");

inline constexpr int MapRows = 16;     // row 0 lies above the screen and stays empty
inline constexpr int MapColumns = 60;  // three screens of 20 columns
inline constexpr int TileSize = 32;
inline constexpr int ChipCount = Data::Chips.Cut.Count;               // tile codes 0..11, a chip each
inline constexpr int32_t RandomChunkPool = Data::RandomChunks.Count;  // a random chunk is one of 0..35
static_assert(Data::Chips.Cut.CellW == TileSize && Data::Chips.Cut.CellH == TileSize, "a chip covers a tile");
static_assert(Data::RandomChunks.First == 0, "random chunks are numbered from 0");

constexpr bool IsSolidCode(int32_t code) {
    return code == TileBlock || code == TileHardBlock || code == TileSteel;
}

// What the probe queries report. MapHitSolid tells the direction it stopped; a one-way query
// reports HitOneWay or HitNone.
enum MapHit : int32_t {
    HitNone = 0,
    HitRight = 1,    // stopped moving right
    HitLeft = 2,     // stopped moving left
    HitLanded = 3,   // stopped moving down
    HitUp = 4,       // stopped moving up, or resting inside a solid tile without a step
    HitSpring = 5,   // no solid tile, but on a spring
    HitOneWay = 1,   // a one-way tile corrected the step
};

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
// Draws the random chunks; seeded by MapReset.
extern GameRandom ChunkDraws;

// Empty course with solid rows 1 and 15, view at 96, no scroll; seeds the chunk generator from
// GameTime().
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
inline int32_t MapGetTile(double x, double y);

// Probe queries: (x, y) is a probe point, (vx, vy) the step it means to make this frame. A query
// that stops the point shortens the step in place so that later probes see the shortened step.
inline MapHit MapHitSolid(double x, double y, double& vx, double& vy);
inline MapHit MapHitFloorOnly(double x, double y, double& vx, double& vy);
inline MapHit MapHitCeilingOnly(double x, double y, double& vx, double& vy);
inline MapHit MapHitRightOnly(double x, double y, double& vx, double& vy);
inline MapHit MapHitLeftOnly(double x, double y, double& vx, double& vy);

// Stores `replacement` where the tile equals `expected`; false (and no change) otherwise or
// outside the map.
bool MapReplaceTile(double x, double y, int32_t expected, int32_t replacement);

// Draws the visible tiles; whiteMode paints a white screen with black tiles.
void MapDraw(bool whiteMode);

// ---- Cells and probes, defined here so that they inline into the character step: it makes
// fourteen probes a frame, and the chunk checker's search plays millions of frames.

// Cell of a position: both coordinates truncated toward zero, then divided toward zero, so
// everything in (-32, 32) lands in cell 0. Checked as doubles first so that no far-off or
// non-finite position is ever converted to an integer. The bounds are whole numbers, so the
// untruncated coordinates pass them exactly when the truncated ones would, and the conversion
// truncates by itself.
inline bool MapCellOf(double x, double y, int& column, int& row) {
    if (!(x > -TileSize && x < MapColumns * TileSize)) return false;
    if (!(y > -TileSize && y < MapRows * TileSize)) return false;
    column = static_cast<int>(x) / TileSize;
    row = static_cast<int>(y) / TileSize;
    return true;
}

inline int32_t MapGetTile(double x, double y) {
    int column, row;
    if (!MapCellOf(x, y, column, row)) return TileEmpty;
    return TileMap[row][column];
}

inline MapHit MapHitSolid(double x, double y, double& vx, double& vy) {
    const double px = x + vx;
    const double py = y + vy;
    int column, row;
    if (!MapCellOf(px, py, column, row)) return HitNone;
    const int32_t code = TileMap[row][column];
    if (IsSolidCode(code)) {
        if (vy > 0.0) {
            vy = 32.0 * row - y - 1.0;
            return HitLanded;
        }
        if (vy < 0.0) {
            vy = 32.0 * (row + 1) - y + 1.0;
            return HitUp;
        }
        if (vx > 0.0) {
            vx = 32.0 * column - x - 1.0;
            return HitRight;
        }
        if (vx < 0.0) {
            vx = 32.0 * (column + 1) - x + 1.0;
            return HitLeft;
        }
        return HitUp;
    }
    return code == TileSpring ? HitSpring : HitNone;
}

inline MapHit MapHitFloorOnly(double x, double y, double& vx, double& vy) {
    if (!(vy > 0.0)) return HitNone;
    int column, row;
    if (!MapCellOf(x + vx, y + vy, column, row)) return HitNone;
    const int32_t code = TileMap[row][column];
    if (code != TileFloor && code != TileLitLamp) return HitNone;
    if (!(y <= 32.0 * row)) return HitNone;
    vy = 32.0 * row - y - 1.0;
    return HitOneWay;
}

inline MapHit MapHitCeilingOnly(double x, double y, double& vx, double& vy) {
    if (!(vy < 0.0)) return HitNone;
    int column, row;
    if (!MapCellOf(x + vx, y + vy, column, row)) return HitNone;
    if (TileMap[row][column] != TileCeiling) return HitNone;
    if (!(y >= 32.0 * (row + 1))) return HitNone;
    vy = 32.0 * (row + 1) - y + 1.0;
    return HitOneWay;
}

inline MapHit MapHitRightOnly(double x, double y, double& vx, double& vy) {
    if (!(vx > 0.0)) return HitNone;
    int column, row;
    if (!MapCellOf(x + vx, y + vy, column, row)) return HitNone;
    if (TileMap[row][column] != TileRightStop) return HitNone;
    if (!(x <= 32.0 * column)) return HitNone;
    vx = 32.0 * column - x - 1.0;
    return HitOneWay;
}

inline MapHit MapHitLeftOnly(double x, double y, double& vx, double& vy) {
    if (!(vx < 0.0)) return HitNone;
    int column, row;
    if (!MapCellOf(x + vx, y + vy, column, row)) return HitNone;
    if (TileMap[row][column] != TileLeftStop) return HitNone;
    if (!(x >= 32.0 * (column + 1))) return HitNone;
    vx = 32.0 * (column + 1) - x + 1.0;
    return HitOneWay;
}
