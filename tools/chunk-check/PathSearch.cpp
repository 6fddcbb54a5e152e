#include "PathSearch.h"

#include "CharacterKey.h"
#include "KeyCounts.h"
#include "SeenKeys.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "game/Map.h"
#include "game/chars/CharacterState.h"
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
    uint64_t TilesHash;
    uint32_t Tiles;  // index among the search's regions
    int8_t JumpCounter;  // capped: nothing in the game tells 7 from more
    bool SpecialHeld;
    int16_t TilesChanged;  // tiles broken or lit so far: progress in the eyes of the beam
};

// The regions of tiles a search has made, each kept once; nodes name theirs by index, which
// costs no reference count to copy.
class RegionStore {
public:
    void Clear() {
        All.clear();
        ByHash.clear();
    }
    // The index of a region equal to `r`, added if new.
    uint32_t Intern(const Region& r, uint64_t hash) {
        auto [known, added] = ByHash.try_emplace(hash, uint32_t(All.size()));
        if (!added && All[known->second] == r) return known->second;
        // New, or sharing its hash with another region: then it is kept apart, not indexed.
        All.push_back(r);
        return uint32_t(All.size() - 1);
    }
    const Region& operator[](uint32_t index) const { return All[index]; }

private:
    std::vector<Region> All;
    std::unordered_map<uint64_t, uint32_t> ByHash;
};

struct Input {
    int8_t Walk;  // 1 right, -1 left, 0 none
    bool Jump;
    int8_t Special;  // 0 none, 1 ahead, 2 up, 3 down
};

uint64_t NodeKey(const Node& n) {
    uint64_t h = CharacterKey(n.Character);
    h ^= n.TilesHash + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 31 + uint64_t(n.JumpCounter) * 2 + (n.SpecialHeld ? 1 : 0);
}

bool ChunkHas(const Region& r, std::initializer_list<int> codes) {
    for (int8_t v : r)
        for (int c : codes)
            if (v == c) return true;
    return false;
}

std::vector<Input> InputChoices(bool useSpecial, bool aimUpDown) {
    std::vector<Input> out;
    for (int8_t walk : {1, 0, -1})
        for (bool jump : {true, false}) {
            out.push_back({walk, jump, 0});
            if (useSpecial)
                for (int8_t s : {1, 2, 3})
                    if (s == 1 || aimUpDown) out.push_back({walk, jump, s});
        }
    return out;
}

bool InAir(const CharMotion& c) { return c.Jumping || c.Airborne; }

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

// The working memory of a search: the frontier of states of the current frame, the states met,
// the beam's working space. A worker process runs one search after another, each into the same
// memory, so that once the largest search has run, no search allocates anything.
struct SearchMemory {
    std::vector<Node> Frontier, Next;
    SeenKeys Seen;
    std::vector<double> Scores;
    std::vector<uint32_t> Order;
    std::vector<Node> Kept;
    KeyCounts PerSpot;
    RegionStore Regions;

    void Clear() {
        Regions.Clear();
        Frontier.clear();
        Next.clear();
        Kept.clear();
        Seen.Clear();
    }
};

// One search: the character, the map and the working memory.
class ChunkSearch {
public:
    ChunkSearch(int32_t chunk, int32_t slot, const SearchLimits& limits, SearchMemory& memory);
    SearchResult Run();

private:
    // Every child of the frontier, or false with Result filled when one crossed.
    bool ExpandFrame(int frame);
    // Adds the node's children to Next; false with Result filled when one crossed.
    bool ExpandNode(const Node& node, int frame);
    // Plays one frame of the input from the node with the game's code and adds the child to Next;
    // false (and no child) when the character left the run or went pointlessly far back.
    bool PlayFrame(const Node& node, const Input& in);
    // Keeps the children of Next from `first` on that were not met before, in their order.
    void KeepUnseen(size_t first);
    void TrimToBeam();
    SearchResult Finish(SearchResult::Kind outcome, int exhaustedFrames);

    const SearchLimits Limits;
    std::unique_ptr<CharClass> Character;
    CharacterAccess Access;
    Region Start;
    bool UseSpecial;
    std::vector<Input> Choices;
    std::vector<uint64_t> ChildKeys;
    static constexpr uint32_t NoRegion = UINT32_MAX;
    uint32_t Loaded = NoRegion;  // the region the map holds
    SearchResult Result;
    SearchMemory& Memory;
};

std::unique_ptr<CharClass> PlacedAtChunk(int32_t chunk, int32_t slot) {
    MapReset();
    MapAppendChunk(chunk);
    ViewX = FixedViewX;
    std::unique_ptr<CharClass> character = CreateCharacter(slot);
    character->PosX = ChunkLeft - 32;
    character->PosY = FloorPosY;
    character->Jumping = character->Airborne = false;
    return character;
}

ChunkSearch::ChunkSearch(int32_t chunk, int32_t slot, const SearchLimits& limits, SearchMemory& memory)
    : Limits(limits),
      Character(PlacedAtChunk(chunk, slot)),
      Access(*Character),
      Start(ReadRegion()),
      Memory(memory) {
    memory.Clear();
    // The special button changes nothing but tiles; a chunk without the tiles this character's
    // attack acts on needs no search over it.
    UseSpecial = limits.UseSpecial && ((Access.HasSlash() && ChunkHas(Start, {TileBlock, TileHardBlock})) ||
                                       (Access.HasPhotons() && ChunkHas(Start, {TileLamp})));
    Choices = InputChoices(UseSpecial, limits.AimUpDown);
    ChildKeys.resize(Choices.size());
}

SearchResult ChunkSearch::Run() {
    const uint64_t startHash = HashRegion(Start);
    Memory.Frontier.push_back({Access.Save(), startHash, Memory.Regions.Intern(Start, startHash), 0, false, 0});
    Memory.Seen.Insert(NodeKey(Memory.Frontier[0]));
    for (int frame = 1; frame <= Limits.MaxFrames && !Memory.Frontier.empty(); ++frame) {
        if (ExpandFrame(frame)) return Result;
        if (Memory.Seen.Size() > Limits.MaxStates) return Finish(SearchResult::GaveUp, Limits.Beam == 0 ? frame : 0);
        if (Limits.Beam > 0 && Memory.Next.size() > Limits.Beam) TrimToBeam();
        std::swap(Memory.Frontier, Memory.Next);
    }
    return Finish(SearchResult::NoWay, Limits.MaxFrames);
}

SearchResult ChunkSearch::Finish(SearchResult::Kind outcome, int exhaustedFrames) {
    Result.Outcome = outcome;
    Result.States = Memory.Seen.Size();
    Result.ExhaustedFrames = exhaustedFrames;
    return Result;
}

bool ChunkSearch::ExpandFrame(int frame) {
    Memory.Next.clear();
    for (const Node& node : Memory.Frontier)
        if (ExpandNode(node, frame)) return true;
    return false;
}

// A child met lately is dropped at once. The other children's keys are looked up only after all
// of the node's steps are played: each lookup is a cache miss, best started early.
bool ChunkSearch::ExpandNode(const Node& node, int frame) {
    const size_t first = Memory.Next.size();
    for (const Input& in : Choices) {
        if (in.Special != 0 && node.SpecialHeld) continue;  // a shot needs a fresh press
        if (!Limits.PressInAir && in.Jump && node.JumpCounter == 0 && InAir(node.Character)) continue;
        if (!PlayFrame(node, in)) continue;
        const Node& child = Memory.Next.back();
        const CharClass& c = *Character;
        if (c.PosX + 15 >= ChunkRight && c.PosY <= FloorPosY) {
            Memory.Next.pop_back();
            KeepUnseen(first);
            Result.Outcome = SearchResult::Crossed;
            Result.Frames = frame;
            Result.States = Memory.Seen.Size();
            return true;
        }
        const uint64_t key = NodeKey(child);
        if (Memory.Seen.MetLately(key)) {
            Memory.Next.pop_back();
            continue;
        }
        ChildKeys[Memory.Next.size() - 1 - first] = key;
        Memory.Seen.Prefetch(key);
    }
    KeepUnseen(first);
    return false;
}

void ChunkSearch::KeepUnseen(size_t first) {
    size_t kept = first;
    for (size_t i = first; i < Memory.Next.size(); ++i) {
        if (!Memory.Seen.Insert(ChildKeys[i - first])) continue;
        if (kept != i) Memory.Next[kept] = std::move(Memory.Next[i]);
        ++kept;
    }
    Memory.Next.erase(Memory.Next.begin() + static_cast<std::ptrdiff_t>(kept), Memory.Next.end());
}

bool ChunkSearch::PlayFrame(const Node& node, const Input& in) {
    if (Loaded != node.Tiles) {
        WriteRegion(Memory.Regions[node.Tiles]);
        Loaded = node.Tiles;
    }
    if (in.Special != 0 && Access.HasSlash() && !BreakableNear(node.Character.PosX, node.Character.PosY))
        return false;
    CharClass& c = *Character;
    Access.Load(node.Character);
    int32_t jump = in.Jump ? std::min(node.JumpCounter + 1, 7) : 0;
    // Outside a rising jump only the counts 0, 1 and 2 mean anything (a press, a jump start);
    // every longer hold acts the same.
    int8_t kept = int8_t(jump >= 3 && (!c.Jumping || c.Airborne) ? 7 : jump);
    int32_t special = in.Special != 0 ? 1 : 0;
    c.Walk(in.Walk > 0 ? 1 : 0, in.Walk < 0 ? 1 : 0);
    c.Jump(jump);
    c.AirAction(jump);
    c.Special(in.Special == 2 ? 1 : 0, in.Special == 3 ? 1 : 0, special);
    c.Move(false);
    // The effects end through their animation; the rest of a frame's animation only turns the walk
    // cycle, which picks a picture and nothing else (nor is it part of a saved state).
    c.AnimateEffects();

    if (c.PosY > 544.0 || c.PosX < BackLimit) return false;  // out of the run, or pointlessly far back
    Node& child =
        Memory.Next.emplace_back(Node{Access.Save(), node.TilesHash, node.Tiles, kept, special != 0, node.TilesChanged});
    if (UseSpecial) {
        Region now = ReadRegion();
        if (now != Memory.Regions[node.Tiles]) {
            child.TilesHash = HashRegion(now);
            child.TilesChanged = int16_t(
                std::inner_product(now.begin(), now.end(), Start.begin(), 0, std::plus<>(), std::not_equal_to<>()));
            child.Tiles = Memory.Regions.Intern(now, child.TilesHash);
            Loaded = child.Tiles;
        }
    }
    return true;
}

// Furthest right first, but a character already below the floor line is falling into a pit and
// counts for less. Many states differ only in what cannot be seen from where the character is (a
// float's time left, a held button); at most a few are kept per spot, or such variants of one
// lucky spot would fill the beam and crowd out the way on.
void ChunkSearch::TrimToBeam() {
    auto score = [](const Node& n) {
        double sink = std::max(0.0, n.Character.PosY - FloorPosY);
        return n.Character.PosX - 4.0 * sink + 96.0 * n.TilesChanged;
    };
    std::vector<Node>& next = Memory.Next;
    std::vector<double>& scores = Memory.Scores;
    std::vector<uint32_t>& order = Memory.Order;
    std::vector<Node>& kept = Memory.Kept;
    // The order is sorted as indices, so the large nodes are moved once, into the beam.
    scores.resize(next.size());
    for (size_t i = 0; i < next.size(); ++i) scores[i] = score(next[i]);
    order.resize(next.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return scores[a] > scores[b]; });
    Memory.PerSpot.Clear();
    kept.clear();
    for (uint32_t index : order) {
        Node& n = next[index];
        // What is still in hand (a float, an air jump, a rising jump) is part of the spot.
        const CharacterState& c = n.Character;
        uint64_t hand = uint64_t(c.FloatTime / 10) | uint64_t(c.Floating) << 3 | uint64_t(c.AirJumped) << 4 |
                        uint64_t(c.Jumping) << 5 | uint64_t(c.Airborne) << 6;
        uint64_t spot =
            (uint64_t(int64_t(c.PosX) / 2) << 32 ^ uint64_t(int64_t(c.PosY) / 8) << 8 ^ hand) ^ n.TilesHash * 31;
        if (Memory.PerSpot.Count(spot) > 3) continue;
        kept.push_back(std::move(n));
        if (kept.size() == Limits.Beam) break;
    }
    std::swap(next, kept);
}

}  // namespace

SearchResult CrossChunk(int32_t chunk, int32_t slot, const SearchLimits& limits) {
    static SearchMemory memory;
    return ChunkSearch(chunk, slot, limits, memory).Run();
}
