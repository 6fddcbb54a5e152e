/*
 * Builds the scrolling course in TileMap: each append shifts rows 1 and down left by 20 columns,
 * reads columns 40..59 from a chunk file and moves the view back one screen. The run mode picks
 * the next chunk, either by screens travelled or by draws from ChunkDraws, which MapReset seeds
 * from GameTime.
 */
#include "game/Map.h"

#include <algorithm>
#include <cmath>

#include "game/GameTime.h"
#include "game/RunModes.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

int32_t TileMap[MapRows][MapColumns];
double ViewX = 96.0;
double TotalDistance = 96.0;
double ScrollSpeed = 0.0;
int32_t ChipImages[ChipCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
GameRandom ChunkDraws;

namespace {

int32_t RandomChunkExcept(const ChunkSet& excluded) {
    int32_t number;
    do {
        // Each rejected number costs a further draw, so the exclusions shift the rest of the
        // sequence.
        number = ChunkDraws.Next() % RandomChunkPool;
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
    ChunkDraws.Seed(static_cast<uint32_t>(GameTime()));
}

void MapAppendChunk(int32_t number) {
    const int file = KitFileOpen(Data::ChunkPath(number).c_str(), 0);

    for (int row = 1; row < MapRows; ++row) {
        std::copy(TileMap[row] + 20, TileMap[row] + 60, TileMap[row]);
    }
    for (int row = 1; row < MapRows; ++row) {
        for (int column = 40; column < 60; ++column) {
            int32_t value = TileMap[row][column];
            // A value that cannot be read leaves the tile that was shifted into that cell.
            if (KitFileScan(file, "%d", &value) != 1) continue;
            // A code without a picture would be looked up out of range when drawn.
            TileMap[row][column] = (value >= 0 && value < ChipCount) ? value : TileEmpty;
        }
    }

    // Past 20 screens every nonempty top tile of the new chunk becomes TileCeiling; past 40,
    // blocks in columns 20..39, the chunk appended before this one, harden.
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

    // The view moves back one 640-unit screen to match the shift; the first append starts
    // scrolling at 1.0 and each later one adds 0.05, so after five appends the speed is 1.2.
    ViewX -= 640.0;
    ScrollSpeed = (ScrollSpeed == 0.0) ? 1.0 : ScrollSpeed + 0.05;
    KitFileClose(file);
}

void MapAppendRandomChunk() { MapAppendChunk(ChunkDraws.Next() % RandomChunkPool); }

void MapAppendFirstChunk(int32_t gameMode) {
    const RunModeRow& mode = RunModeOf(gameMode);
    if (mode.FirstChunk == RandomFirstChunk) {
        MapAppendRandomChunk();
    } else {
        MapAppendChunk(mode.FirstChunk);
    }
}

// A random draw without exclusions takes one number, as MapAppendRandomChunk does.
void MapAppendNextChunk(int32_t gameMode) {
    const RunModeRow& mode = RunModeOf(gameMode);
    // Sequential modes take FirstChunk plus whole screens travelled, e.g. FirstChunk 10 at
    // TotalDistance 1300 gives chunk 12.
    if (mode.Sequential) {
        MapAppendChunk(mode.FirstChunk + ScreensTravelled());
    } else {
        MapAppendChunk(RandomChunkExcept(mode.Excluded));
    }
}

bool MapReplaceTile(double x, double y, int32_t expected, int32_t replacement) {
    int column, row;
    if (!MapCellOf(x, y, column, row)) return false;
    if (TileMap[row][column] != expected) return false;
    TileMap[row][column] = replacement;
    return true;
}
