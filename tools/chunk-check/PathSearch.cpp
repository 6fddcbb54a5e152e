#include "PathSearch.h"

#include "CharacterState.h"
#include "KeyCounts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "game/Map.h"
#include "game/chars/CharacterTable.h"

namespace {

constexpr int FirstColumn = 36;  // a little of the course before the chunk, where strikes may land
constexpr int RegionColumns = MapColumns - FirstColumn;
constexpr double ChunkLeft = 40 * TileSize, ChunkRight = MapColumns * TileSize;
constexpr double FloorPosY = 15 * TileSize - 22;  // standing on the bottom row
// Photons live while they are within 800 pixels right of the view; with the view here they reach
// past the chunk's right edge, as they would with the view following the character.
constexpr double FixedViewX = ChunkLeft - 150;
// The course before the chunk is flat, and on flat ground a character reaches full speed at once,
// so going further back than this never opens a way that starting here lacks.
constexpr double BackLimit = ChunkLeft - 48;

using Region = std::array<int8_t, MapRows * RegionColumns>;

Region ReadRegion() {
    Region r;
    for (int row = 0; row < MapRows; ++row)
        for (int col = 0; col < RegionColumns; ++col) r[row * RegionColumns + col] = int8_t(TileMap[row][FirstColumn + col]);
    return r;
}

void WriteRegion(const Region& r) {
    for (int row = 0; row < MapRows; ++row)
        for (int col = 0; col < RegionColumns; ++col) TileMap[row][FirstColumn + col] = r[row * RegionColumns + col];
}

uint64_t HashRegion(const Region& r) {
    uint64_t h = 1469598103934665603ull;
    for (int8_t v : r) h = (h ^ uint8_t(v)) * 1099511628211ull;
    return h;
}

struct Node {
    CharacterState Character;
    std::shared_ptr<const Region> Tiles;
    uint64_t TilesHash;
    int8_t JumpCounter;  // capped: nothing in the game tells 7 from more
    bool SpecialHeld;
    int16_t TilesChanged;  // tiles broken or lit so far: progress in the eyes of the beam
};

struct Input {
    int8_t Walk;  // 1 right, -1 left, 0 none
    bool Jump;
    int8_t Special;  // 0 none, 1 ahead, 2 up, 3 down
};

uint64_t NodeKey(const Node& n) {
    uint64_t h = n.Character.Hash();
    h ^= n.TilesHash + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 31 + uint64_t(n.JumpCounter) * 2 + (n.SpecialHeld ? 1 : 0);
}

bool ChunkHas(const Region& r, std::initializer_list<int> codes) {
    for (int8_t v : r)
        for (int c : codes)
            if (v == c) return true;
    return false;
}

std::vector<Input> InputChoices(bool useSpecial) {
    std::vector<Input> out;
    for (int8_t walk : {1, 0, -1})
        for (bool jump : {true, false}) {
            out.push_back({walk, jump, 0});
            if (useSpecial)
                for (int8_t s : {1, 2, 3}) out.push_back({walk, jump, s});
        }
    return out;
}

// A slash strikes the tile one step ahead (or ahead and up or down), so it can only matter with
// a breakable tile in the 3x3 tiles around the character.
bool BreakableNear(double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int32_t code = MapGetTile(x + 32 * dx, y + 32 * dy);
            if (code == TileBlock || code == TileHardBlock) return true;
        }
    return false;
}

}  // namespace

SearchResult CrossChunk(int32_t chunk, int32_t slot, const SearchLimits& limits) {
    MapReset();
    MapAppendChunk(chunk);
    ViewX = FixedViewX;
    std::unique_ptr<CharClass> character = CreateCharacter(slot);
    CharacterAccess access(*character);
    CharClass& c = *character;
    c.PosX = ChunkLeft - 32;
    c.PosY = FloorPosY;
    c.Jumping = c.Airborne = false;

    auto start = std::make_shared<const Region>(ReadRegion());
    // The special button changes nothing but tiles; a chunk without the tiles this character's
    // attack acts on needs no search over it.
    bool useSpecial = limits.UseSpecial && ((access.HasSlash() && ChunkHas(*start, {TileBlock, TileHardBlock})) ||
                                            (access.HasPhotons() && ChunkHas(*start, {TileLamp})));
    const std::vector<Input> choices = InputChoices(useSpecial);

    std::vector<Node> frontier{{access.Save(), start, HashRegion(*start), 0, false, 0}};
    KeyCounts seen;
    seen.Count(NodeKey(frontier[0]));
    // Held, not just pointed at: a freed region's address can come back for a different region.
    std::shared_ptr<const Region> loaded;
    SearchResult result;

    for (int frame = 1; frame <= limits.MaxFrames && !frontier.empty(); ++frame) {
        std::vector<Node> next;
        for (const Node& node : frontier) {
            for (const Input& in : choices) {
                if (in.Special != 0 && node.SpecialHeld) continue;  // a shot needs a fresh press
                if (loaded != node.Tiles) {
                    WriteRegion(*node.Tiles);
                    loaded = node.Tiles;
                }
                if (in.Special != 0 && access.HasSlash() &&
                    !BreakableNear(node.Character.PosX, node.Character.PosY))
                    continue;
                access.Load(node.Character);
                int32_t jump = in.Jump ? std::min(node.JumpCounter + 1, 7) : 0;
                // Outside a rising jump only the counts 0, 1 and 2 mean anything (a press, a jump
                // start); every longer hold acts the same.
                int8_t kept = int8_t(jump >= 3 && (!c.Jumping || c.Airborne) ? 7 : jump);
                int32_t special = in.Special != 0 ? 1 : 0;
                c.Walk(in.Walk > 0 ? 1 : 0, in.Walk < 0 ? 1 : 0);
                c.Jump(jump);
                c.AirAction(jump);
                c.Special(in.Special == 2 ? 1 : 0, in.Special == 3 ? 1 : 0, special);
                c.Move(false);
                c.DrawEffect();
                c.Draw(false);

                if (c.PosY > 544.0 || c.PosX < BackLimit) continue;  // out of the run, or pointlessly far back
                Node child{access.Save(), node.Tiles, node.TilesHash, kept, special != 0, node.TilesChanged};
                if (useSpecial) {
                    Region now = ReadRegion();
                    if (now != *node.Tiles) {
                        child.Tiles = std::make_shared<const Region>(now);
                        child.TilesHash = HashRegion(now);
                        child.TilesChanged = int16_t(std::inner_product(now.begin(), now.end(), start->begin(), 0,
                                                                        std::plus<>(), std::not_equal_to<>()));
                        loaded = child.Tiles;
                    }
                }
                if (c.PosX + 15 >= ChunkRight && c.PosY <= FloorPosY) {
                    result.Outcome = SearchResult::Crossed;
                    result.Frames = frame;
                    result.States = seen.Size();
                    return result;
                }
                if (seen.Count(NodeKey(child)) > 1) continue;
                next.push_back(std::move(child));
            }
        }
        if (seen.Size() > limits.MaxStates) {
            result.Outcome = SearchResult::GaveUp;
            result.States = seen.Size();
            result.ExhaustedFrames = limits.Beam == 0 ? frame : 0;
            return result;
        }
        if (limits.Beam > 0 && next.size() > limits.Beam) {
            // Furthest right first, but a character already below the floor line is falling into a
            // pit and counts for less. Many states differ only in what cannot be seen from where
            // the character is (a float's time left, a held button); at most a few are kept per
            // spot, or such variants of one lucky spot would fill the beam and crowd out the way on.
            auto score = [](const Node& n) {
                double sink = std::max(0.0, n.Character.PosY - FloorPosY);
                return n.Character.PosX - 4.0 * sink + 96.0 * n.TilesChanged;
            };
            // The order is sorted as indices, so the large nodes are moved once, into the beam.
            std::vector<double> scores(next.size());
            for (size_t i = 0; i < next.size(); ++i) scores[i] = score(next[i]);
            std::vector<uint32_t> order(next.size());
            std::iota(order.begin(), order.end(), 0u);
            std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return scores[a] > scores[b]; });
            KeyCounts perSpot;
            std::vector<Node> kept;
            kept.reserve(limits.Beam);
            for (uint32_t index : order) {
                Node& n = next[index];
                // What is still in hand (a float, an air jump, a rising jump) is part of the spot.
                const CharacterState& c = n.Character;
                uint64_t hand = uint64_t(c.FloatTime / 10) | uint64_t(c.Floating) << 3 | uint64_t(c.AirJumped) << 4 |
                                uint64_t(c.Jumping) << 5 | uint64_t(c.Airborne) << 6;
                uint64_t spot = (uint64_t(int64_t(c.PosX) / 2) << 32 ^ uint64_t(int64_t(c.PosY) / 8) << 8 ^ hand) ^
                                n.TilesHash * 31;
                if (perSpot.Count(spot) > 3) continue;
                kept.push_back(std::move(n));
                if (kept.size() == limits.Beam) break;
            }
            next = std::move(kept);
        }
        frontier = std::move(next);
    }
    result.Outcome = SearchResult::NoWay;
    result.States = seen.Size();
    result.ExhaustedFrames = limits.MaxFrames;
    return result;
}
