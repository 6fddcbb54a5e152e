// Character sprites from the pixel maps in assets/sprites/: a body drawn facing left and one of
// the shared leg sets, giving the four cells of the walk cycle.
#pragma once

#include "Canvas.h"

#include <array>
#include <string>

constexpr int CellW = 20, CellH = 28;

struct CharacterSprite {
    std::string Name;
    std::array<Canvas, 4> WalkLeft{Canvas(CellW, CellH), Canvas(CellW, CellH), Canvas(CellW, CellH),
                                   Canvas(CellW, CellH)};
    const Canvas& Standing() const { return WalkLeft[1]; }
};

// Reads assets/sprites/<name>.txt and assets/sprites/legs.txt; throws MakeError with the line.
CharacterSprite ReadCharacterSprite(const std::string& spriteFolder, const std::string& name);

// The 80x112 sheet the game cuts into 4x4 cells: row 0 walks left, row 1 walks right.
Canvas CharacterSheet(const CharacterSprite& sprite);
