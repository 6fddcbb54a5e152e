#include "game/Map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/GameTime.h"
#include "game/RunModes.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

int32_t TileMap[MapRows][MapColumns];
double ViewX = 96.0;
double TotalDistance = 96.0;
double ScrollSpeed = 0.0;
int32_t ChipImages[ChipCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

// Cell of a position: both coordinates truncated toward zero, then divided toward zero, so
// everything in (-32, 32) lands in cell 0. Checked as doubles first so that no far-off or
// non-finite position is ever converted to an integer.
bool CellOf(double x, double y, int& column, int& row) {
    const double tx = std::trunc(x);
    const double ty = std::trunc(y);
    if (!(tx > -TileSize && tx < MapColumns * TileSize)) return false;
    if (!(ty > -TileSize && ty < MapRows * TileSize)) return false;
    column = static_cast<int>(tx) / TileSize;
    row = static_cast<int>(ty) / TileSize;
    return true;
}

int32_t RandomChunkExcept(const ChunkSet& excluded) {
    int32_t number;
    do {
        number = std::rand() % RandomChunkPool;
    } while (excluded.Contains(number));
    return number;
}

// Screens completed before this append; the sequential modes take their chunk from it.
int32_t ScreensTravelled() {
    return static_cast<int32_t>(static_cast<int64_t>(std::trunc(TotalDistance)) / 640);
}

}  // namespace

void MapReset() {
    for (int row = 0; row < MapRows; ++row) {
        const int32_t code = (row == 1 || row == 15) ? TileSteel : TileEmpty;
        std::fill(TileMap[row], TileMap[row] + MapColumns, code);
    }
    ViewX = 96.0;
    TotalDistance = 96.0;
    ScrollSpeed = 0.0;
    std::srand(static_cast<unsigned>(GameTime()));
}

void MapAppendChunk(int32_t number) {
    const int file = KitFileOpen(Data::ChunkPath(number).c_str(), 0);

    for (int row = 1; row < MapRows; ++row) {
        std::copy(TileMap[row] + 20, TileMap[row] + 60, TileMap[row]);
    }
    for (int row = 1; row < MapRows; ++row) {
        for (int column = 40; column < 60; ++column) {
            int32_t value = TileMap[row][column];
            if (KitFileScan(file, "%d", &value) != 1) continue;
            // A code without a picture would be looked up out of range when drawn.
            TileMap[row][column] = (value >= 0 && value < ChipCount) ? value : TileEmpty;
        }
    }

    if (TotalDistance / 640.0 > 20.0) {
        for (int column = 40; column < 60; ++column) {
            if (TileMap[1][column] != TileEmpty) TileMap[1][column] = TileCeiling;
        }
    }
    if (TotalDistance / 640.0 > 40.0) {
        for (int row = 1; row < MapRows; ++row) {
            for (int column = 20; column < 40; ++column) {
                if (TileMap[row][column] == TileBlock) TileMap[row][column] = TileHardBlock;
            }
        }
    }

    ViewX -= 640.0;
    ScrollSpeed = (ScrollSpeed == 0.0) ? 1.0 : ScrollSpeed + 0.05;
    KitFileClose(file);
}

void MapAppendRandomChunk() { MapAppendChunk(std::rand() % RandomChunkPool); }

void MapAppendFirstChunk(int32_t gameMode) {
    const RunModeRow& mode = RunModeOf(gameMode);
    if (mode.FirstChunk == RandomFirstChunk) {
        MapAppendRandomChunk();
    } else {
        MapAppendChunk(mode.FirstChunk);
    }
}

// A random draw without exclusions takes one number from rand(), as MapAppendRandomChunk does.
void MapAppendNextChunk(int32_t gameMode) {
    const RunModeRow& mode = RunModeOf(gameMode);
    if (mode.Sequential) {
        MapAppendChunk(mode.FirstChunk + ScreensTravelled());
    } else {
        MapAppendChunk(RandomChunkExcept(mode.Excluded));
    }
}

int32_t MapGetTile(double x, double y) {
    int column, row;
    if (!CellOf(x, y, column, row)) return TileEmpty;
    return TileMap[row][column];
}

MapHit MapHitSolid(double x, double y, double& vx, double& vy) {
    const double px = x + vx;
    const double py = y + vy;
    int column, row;
    if (CellOf(px, py, column, row) && IsSolidCode(TileMap[row][column])) {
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
    return MapGetTile(px, py) == TileSpring ? HitSpring : HitNone;
}

MapHit MapHitFloorOnly(double x, double y, double& vx, double& vy) {
    if (!(vy > 0.0)) return HitNone;
    int column, row;
    if (!CellOf(x + vx, y + vy, column, row)) return HitNone;
    const int32_t code = TileMap[row][column];
    if (code != TileFloor && code != TileLitLamp) return HitNone;
    if (!(y <= 32.0 * row)) return HitNone;
    vy = 32.0 * row - y - 1.0;
    return HitOneWay;
}

MapHit MapHitCeilingOnly(double x, double y, double& vx, double& vy) {
    if (!(vy < 0.0)) return HitNone;
    int column, row;
    if (!CellOf(x + vx, y + vy, column, row)) return HitNone;
    if (TileMap[row][column] != TileCeiling) return HitNone;
    if (!(y >= 32.0 * (row + 1))) return HitNone;
    vy = 32.0 * (row + 1) - y + 1.0;
    return HitOneWay;
}

MapHit MapHitRightOnly(double x, double y, double& vx, double& vy) {
    if (!(vx > 0.0)) return HitNone;
    int column, row;
    if (!CellOf(x + vx, y + vy, column, row)) return HitNone;
    if (TileMap[row][column] != TileRightStop) return HitNone;
    if (!(x <= 32.0 * column)) return HitNone;
    vx = 32.0 * column - x - 1.0;
    return HitOneWay;
}

MapHit MapHitLeftOnly(double x, double y, double& vx, double& vy) {
    if (!(vx < 0.0)) return HitNone;
    int column, row;
    if (!CellOf(x + vx, y + vy, column, row)) return HitNone;
    if (TileMap[row][column] != TileLeftStop) return HitNone;
    if (!(x >= 32.0 * (column + 1))) return HitNone;
    vx = 32.0 * (column + 1) - x + 1.0;
    return HitOneWay;
}

bool MapReplaceTile(double x, double y, int32_t expected, int32_t replacement) {
    int column, row;
    if (!CellOf(x, y, column, row)) return false;
    if (TileMap[row][column] != expected) return false;
    TileMap[row][column] = replacement;
    return true;
}
