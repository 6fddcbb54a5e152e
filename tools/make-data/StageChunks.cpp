/*
 * Reads stage chunk texts, checks their size, codes and edges, and writes them back out in a fixed
 * one-row-per-line form. ListChunkSources finds the files and checks their numbering.
 * ReadChunkSource parses each file and finishes by calling CheckJoining. WriteChunk writes an
 * accepted grid into the output folder. Every failure throws MakeError naming the file, and
 * path:line where a single row is at fault.
 */
#include "StageChunks.h"

#include "MakeError.h"
#include "OutputFolder.h"
#include "manifest/DataManifest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

ChunkTiles ReadChunkSource(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw MakeError(path, "cannot be read");
    ChunkTiles tiles{};
    std::string line;
    int lineNo = 0, row = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        // A '#' starts a comment that runs to the end of the line. Lines left empty are skipped
        // and do not count as rows, but lineNo still counts them, so messages point at the real
        // line.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> codes;
        for (std::string w; words >> w;) codes.push_back(w);
        if (codes.empty()) continue;
        std::string where = path + ":" + std::to_string(lineNo);
        // This is checked before the code count, so a 16th row is reported as one row too many,
        // whatever its width.
        if (row == 15) throw MakeError(where, "more than 15 rows");
        if (codes.size() != 20)
            throw MakeError(where, "row has " + std::to_string(codes.size()) + " codes, 20 expected");
        for (int c = 0; c < 20; ++c) {
            const std::string& w = codes[c];
            // Only one or two digits pass, so signs and long numbers are refused before std::stoi,
            // which therefore cannot throw; "07" reads as 7.
            bool digits = !w.empty() && w.size() <= 2 && std::all_of(w.begin(), w.end(), ::isdigit);
            int code = digits ? std::stoi(w) : -1;
            if (code < 0 || code > 11) throw MakeError(where, "unknown tile code \"" + w + "\"");
            tiles[row][c] = code;
        }
        ++row;
    }
    // Too few rows can only be seen at the end of the file, so this message names the file without
    // a line.
    if (row != 15) throw MakeError(path, "has " + std::to_string(row) + " rows, 15 expected");
    CheckJoining(tiles, path);
    return tiles;
}

// Every chunk is entered and left standing on the bottom row (assets/README.md), so any chunk
// can follow any other.
void CheckJoining(const ChunkTiles& tiles, const std::string& path) {
    // Only the two outermost columns at each edge are checked. The bottom row there must hold code
    // 1, 8 or 9, and the four rows above it code 0 or 7.
    for (int col : {0, 1, 18, 19}) {
        int floor = tiles[14][col];
        if (floor != 1 && floor != 8 && floor != 9)
            throw MakeError(path, "does not join: the bottom row needs a solid tile in column " + std::to_string(col));
        // Rows 10 to 13 are zero-based; the message adds one, so they read as rows 11 to 14.
        for (int r = 10; r <= 13; ++r)
            if (tiles[r][col] != 0 && tiles[r][col] != 7)
                throw MakeError(path, "does not join: row " + std::to_string(r + 1) + " of column " + std::to_string(col) +
                                          " must leave room to walk in and out");
    }
}

std::vector<ChunkSource> ListChunkSources(const std::string& folder) {
    std::vector<ChunkSource> list;
    static const std::regex name(R"(Stage(\d+)\.txt)");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::smatch m;
        std::string file = entry.path().filename().string();
        // Names that do not match in full, such as Stage1.txt.bak, are ignored; the number may
        // have any count of digits.
        if (std::regex_match(file, m, name)) list.push_back({std::stoi(m[1]), entry.path().string()});
    }
    // The iterator reports a failure through ec and then ends the loop, so the error is checked
    // after it.
    if (ec) throw MakeError(folder, "cannot be listed: " + ec.message());
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.Number < b.Number; });
    // Every number from 0 up to Data::RandomChunks.Count - 1 must be present. The first missing
    // one is reported with a two-digit name, such as Stage07.txt.
    for (int n = 0; n < Data::RandomChunks.Count; ++n)
        if (std::none_of(list.begin(), list.end(), [n](auto& c) { return c.Number == n; })) {
            char want[32];
            std::snprintf(want, sizeof want, "Stage%02d.txt", n);
            throw MakeError(folder + "/" + want, "missing");
        }
    // Because the list is sorted, numbers from 100 up must run 100, 101, 102 and so on; a repeated
    // number also breaks the run.
    int next = 100;
    for (const auto& c : list)
        if (c.Number >= 100 && c.Number != next++) throw MakeError(c.Path, "chunk numbers from 100 have a gap");
    return list;
}

void WriteChunk(const ChunkTiles& tiles, int number, OutputFolder& out) {
    std::string path = out.PathOf(Data::ChunkPath(number));
    std::ofstream f(path);
    for (const auto& row : tiles) {
        for (int c = 0; c < 20; ++c) f << row[c] << (c == 19 ? "\n" : " ");
    }
    // A file that could not be opened leaves the stream failed, so that case also throws here.
    if (!f.flush()) throw MakeError(path, "write failed");
}
