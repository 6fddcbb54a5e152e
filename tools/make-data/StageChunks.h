// Stage chunk texts: 15 rows of 20 tile codes 0..11, checked before they are shipped.
#pragma once

#include <array>
#include <string>
#include <vector>

class OutputFolder;

using ChunkTiles = std::array<std::array<int, 20>, 15>;

// Reads and checks one chunk source; throws MakeError naming the file and the line.
ChunkTiles ReadChunkSource(const std::string& path);
// Throws MakeError unless the chunk can be entered and left at floor level at both edges.
void CheckJoining(const ChunkTiles& tiles, const std::string& path);

struct ChunkSource {
    int Number;
    std::string Path;
};
// Every Stage*.txt of the folder, by chunk number; the numbers must be 0..35 complete and
// 100 upwards without gaps.
std::vector<ChunkSource> ListChunkSources(const std::string& folder);

// Writes Stage/StageNN.txt in the one-row-per-line form.
void WriteChunk(const ChunkTiles& tiles, int number, OutputFolder& out);
