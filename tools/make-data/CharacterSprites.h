// Character sprites from the pixel maps in assets/sprites/: a body drawn facing left and one of
// the shared leg sets, giving the four cells of the walk cycle.
#pragma once

#include "Canvas.h"

#include "manifest/DataManifest.h"

#include <array>
#include <string>

constexpr int CellW = Data::CharacterCut.CellW, CellH = Data::CharacterCut.CellH;

struct CharacterSprite {
    std::string Name;
    std::array<Canvas, 4> WalkLeft{Canvas(CellW, CellH), Canvas(CellW, CellH), Canvas(CellW, CellH),
                                   Canvas(CellW, CellH)};
    const Canvas& Standing() const { return WalkLeft[1]; }
};

// Reads assets/sprites/<name>.txt and assets/sprites/legs.txt; throws MakeError with the line.
CharacterSprite ReadCharacterSprite(const std::string& spriteFolder, const std::string& name);

// The sheet in the game's cut of a character: row 0 walks left, row 1 walks right.
Canvas CharacterSheet(const CharacterSprite& sprite);
