#include "game/Map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "game/GameTime.h"
#include "kit/Kit.h"

int32_t TileMap[MapRows][MapColumns];
double ViewX = 96.0;
double TotalDistance = 96.0;
double ScrollSpeed = 0.0;
int32_t ChipImages[ChipCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

constexpr int ChunkRandomPool = 36;
constexpr int BlackboardFirstChunk = 100;

bool IsSolidCode(int32_t code) { return code == 1 || code == 8 || code == 9; }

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

int32_t RandomChunkExcept(std::initializer_list<int32_t> excluded) {
    int32_t number;
    do {
        number = std::rand() % ChunkRandomPool;
    } while (std::find(excluded.begin(), excluded.end(), number) != excluded.end());
    return number;
}

// Screens completed before this append; the sequential modes take their chunk from it.
int32_t ScreensTravelled() {
    return static_cast<int32_t>(static_cast<int64_t>(std::trunc(TotalDistance)) / 640);
}

}  // namespace

void MapReset() {
    for (int row = 0; row < MapRows; ++row) {
        const int32_t code = (row == 1 || row == 15) ? 9 : 0;
        std::fill(TileMap[row], TileMap[row] + MapColumns, code);
    }
    ViewX = 96.0;
    TotalDistance = 96.0;
    ScrollSpeed = 0.0;
    std::srand(static_cast<unsigned>(GameTime()));
}

void MapAppendChunk(int32_t number) {
    char name[64];
    std::snprintf(name, sizeof name, "Stage/Stage%02d.txt", number);
    const int file = KitFileOpen(name, 0);

    for (int row = 1; row < MapRows; ++row) {
        std::copy(TileMap[row] + 20, TileMap[row] + 60, TileMap[row]);
    }
    for (int row = 1; row < MapRows; ++row) {
        for (int column = 40; column < 60; ++column) {
            int32_t value = TileMap[row][column];
            if (KitFileScan(file, "%d", &value) != 1) continue;
            // A code without a picture would be looked up out of range when drawn.
            TileMap[row][column] = (value >= 0 && value < ChipCount) ? value : 0;
        }
    }

    if (TotalDistance / 640.0 > 20.0) {
        for (int column = 40; column < 60; ++column) {
            if (TileMap[1][column] != 0) TileMap[1][column] = 3;
        }
    }
    if (TotalDistance / 640.0 > 40.0) {
        for (int row = 1; row < MapRows; ++row) {
            for (int column = 20; column < 40; ++column) {
                if (TileMap[row][column] == 1) TileMap[row][column] = 8;
            }
        }
    }

    ViewX -= 640.0;
    ScrollSpeed = (ScrollSpeed == 0.0) ? 1.0 : ScrollSpeed + 0.05;
    KitFileClose(file);
}

void MapAppendRandomChunk() { MapAppendChunk(std::rand() % ChunkRandomPool); }

void MapAppendFirstChunk(int32_t gameMode) {
    if (gameMode == 10000) {
        MapAppendChunk(BlackboardFirstChunk);
    } else if (gameMode == 10001 || gameMode == 10009) {
        MapAppendChunk(0);
    } else {
        MapAppendRandomChunk();
    }
}

void MapAppendNextChunk(int32_t gameMode) {
    const int32_t screens = ScreensTravelled();
    switch (gameMode) {
        case 10000: MapAppendChunk(BlackboardFirstChunk + screens); break;
        case 10001: MapAppendChunk(screens); break;
        case 10003: MapAppendChunk(RandomChunkExcept({8})); break;
        case 10004: MapAppendChunk(RandomChunkExcept({9, 18})); break;
        case 10008: MapAppendChunk(RandomChunkExcept({9})); break;
        case 10009: MapAppendChunk(RandomChunkExcept({8, 18, 26, 29, 31})); break;
        default: MapAppendRandomChunk(); break;
    }
}

int32_t MapGetTile(double x, double y) {
    int column, row;
    if (!CellOf(x, y, column, row)) return 0;
    return TileMap[row][column];
}

int32_t MapHitSolid(double x, double y, double& vx, double& vy) {
    const double px = x + vx;
    const double py = y + vy;
    int column, row;
    if (CellOf(px, py, column, row) && IsSolidCode(TileMap[row][column])) {
        if (vy > 0.0) {
            vy = 32.0 * row - y - 1.0;
            return 3;
        }
        if (vy < 0.0) {
            vy = 32.0 * (row + 1) - y + 1.0;
            return 4;
        }
        if (vx > 0.0) {
            vx = 32.0 * column - x - 1.0;
            return 1;
        }
        if (vx < 0.0) {
            vx = 32.0 * (column + 1) - x + 1.0;
            return 2;
        }
        return 4;
    }
    return MapGetTile(px, py) == 6 ? 5 : 0;
}

int32_t MapHitFloorOnly(double x, double y, double& vx, double& vy) {
    if (!(vy > 0.0)) return 0;
    int column, row;
    if (!CellOf(x + vx, y + vy, column, row)) return 0;
    const int32_t code = TileMap[row][column];
    if (code != 2 && code != 11) return 0;
    if (!(y <= 32.0 * row)) return 0;
    vy = 32.0 * row - y - 1.0;
    return 1;
}

int32_t MapHitCeilingOnly(double x, double y, double& vx, double& vy) {
    if (!(vy < 0.0)) return 0;
    int column, row;
    if (!CellOf(x + vx, y + vy, column, row)) return 0;
    if (TileMap[row][column] != 3) return 0;
    if (!(y >= 32.0 * (row + 1))) return 0;
    vy = 32.0 * (row + 1) - y + 1.0;
    return 1;
}

int32_t MapHitRightOnly(double x, double y, double& vx, double& vy) {
    if (!(vx > 0.0)) return 0;
    int column, row;
    if (!CellOf(x + vx, y + vy, column, row)) return 0;
    if (TileMap[row][column] != 4) return 0;
    if (!(x <= 32.0 * column)) return 0;
    vx = 32.0 * column - x - 1.0;
    return 1;
}

int32_t MapHitLeftOnly(double x, double y, double& vx, double& vy) {
    if (!(vx < 0.0)) return 0;
    int column, row;
    if (!CellOf(x + vx, y + vy, column, row)) return 0;
    if (TileMap[row][column] != 5) return 0;
    if (!(x >= 32.0 * (column + 1))) return 0;
    vx = 32.0 * (column + 1) - x + 1.0;
    return 1;
}

bool MapReplaceTile(double x, double y, int32_t expected, int32_t replacement) {
    int column, row;
    if (!CellOf(x, y, column, row)) return false;
    if (TileMap[row][column] != expected) return false;
    TileMap[row][column] = replacement;
    return true;
}
