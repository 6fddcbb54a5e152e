// chunk-check [--data DIR] [--chunk N] [--jobs N]: proves the claims about the stage chunks in
// DIR/Stage with the game's own characters and map, on N worker processes (default: one per
// processor). Prints, per chunk, the characters that cross it with the fewest frames found, and
// exits 0 only when every claim holds.
#include "ProgramInfo.h"
#include "ChunkClaims.h"
#include "ChunkLines.h"
#include "PathSearch.h"
#include "CheckOnWorkers.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "app/ArchiveKey.h"
#include "game/Map.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "kit/platform/Files.h"
#include "kit/platform/Processes.h"
#include "kit/platform/Workers.h"
#include "manifest/DataManifest.h"

namespace {

// Asked through the kit, as the game reads them, so loose files and archives both work.
bool ChunkExists(int chunk) {
    int handle = KitFileOpen(Data::ChunkPath(chunk).c_str(), 0);
    if (handle == 0) return false;
    KitFileClose(handle);
    return true;
}

std::set<int> ChunksFound() {
    std::set<int> chunks;
    for (int n = 0; n < RandomChunkPool; ++n)
        if (ChunkExists(n)) chunks.insert(n);
    for (int n = Data::TutorialChunks.First; ChunkExists(n); ++n) chunks.insert(n);
    return chunks;
}

// A failure claim is searched with every input sequence while the states stay countable: running
// out of them is a proof that nothing crosses. Characters that float or jump in the air reach too
// many states for that; their search follows every input for as many frames as the state budget
// allows and then goes on with a wide beam to the frame limit.
std::string FailureVerdict(int chunk, int32_t slot) {
    SearchLimits every;
    every.MaxStates = 600'000;
    SearchResult r = CrossChunk(chunk, slot, every);
    if (r.Outcome == SearchResult::Crossed) return "CROSSED in " + std::to_string(r.Frames);
    if (r.Outcome == SearchResult::NoWay) return "none";
    SearchLimits beam;
    beam.Beam = 1500;
    SearchResult wide = CrossChunk(chunk, slot, beam);
    if (wide.Outcome == SearchResult::Crossed) return "CROSSED in " + std::to_string(wide.Frames);
    return "none (every input for " + std::to_string(r.ExhaustedFrames) + " frames, a beam of 1500 to " +
           std::to_string(beam.MaxFrames) + ")";
}

// Crossing claims use a wide beam (a found way is a proof by itself); failure claims search every
// state, so that finding nothing proves there is nothing. A narrow beam finds the way through most
// chunks quickly; puzzles get a wider one, and the attacks are tried only when moving alone does
// not cross.
SearchResult CrossingSearch(int chunk, int32_t slot, const Moves& with) {
    SearchResult r;
    const std::pair<size_t, bool> tries[] = {{40, false}, {400, false}, {3000, false}, {400, true}, {3000, true}};
    for (auto [beam, special] : tries) {
        if (special && !with.Attacks) break;
        SearchLimits limits;
        limits.Beam = beam;
        limits.UseSpecial = special;
        limits.AimUpDown = with.AimUpDown;
        limits.PressInAir = with.Float;
        r = CrossChunk(chunk, slot, limits);
        if (r.Outcome == SearchResult::Crossed) break;
    }
    return r;
}

// What the search puts on its chunk's line after the name of each character it stands for.
platform::WorkResult Search(const ClaimSearch& search) {
    if (!search.Crossing) {
        std::string verdict = FailureVerdict(search.Chunk, search.Slot);
        return {verdict.find("CROSSED") == std::string::npos, verdict};
    }
    SearchResult r = CrossingSearch(search.Chunk, search.Slot, search.With);
    if (r.Outcome == SearchResult::Crossed) return {true, std::to_string(r.Frames)};
    return {false, "FOUND NO WAY"};
}

// Every worker has a kit of its own, started as the game starts it, headless and without drawing.
bool StartKit() {
    KitSetLogOutput(0);
    KitSetArchiveKey(ArchiveKey);
    KitUseHeadless(KitHeadlessOptions{true, false});
    return KitInit() == 0;
}

// A chunk number as written: decimal digits and nothing else; -1 for anything else.
int ParseChunkNumber(const char* text) {
    int value = -1;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && text != end && value >= 0 ? value : -1;
}

}  // namespace

const char* const Usage = "usage: chunk-check [--data DIR] [--chunk N] [--jobs N]\n"
                          "Proves every stage chunk in DIR/Stage passable with the game's own characters.\n";

int main(int argc, char** argv) {
    platform::UseUtf8Arguments(argc, argv);
    if (const int answered = AnswerStandardOption(argc, argv, "chunk-check", Usage); answered >= 0) return answered;
    std::string data = ".";
    int only = -1;
    int jobs = platform::ProcessorCount();
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
            data = argv[++i];
        } else if (!std::strcmp(argv[i], "--chunk") && i + 1 < argc) {
            only = ParseChunkNumber(argv[++i]);
            if (only < 0) return std::fprintf(stderr, "chunk-check: --chunk takes a chunk number, not %s\n", argv[i]), 2;
        } else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc) {
            jobs = std::max(1, std::atoi(argv[++i]));
        } else {
            return std::fputs(Usage, stderr), 2;
        }
    }
    if (!platform::EnterFolder(data)) return std::fprintf(stderr, "chunk-check: cannot enter %s\n", data.c_str()), 2;
    if (!StartKit()) return std::fprintf(stderr, "chunk-check: the kit did not start\n"), 2;
    std::set<int> chunks = ChunksFound();
    // The workers start kits of their own; this one (and its threads) must be gone before they fork.
    KitEnd();
    if (chunks.empty()) return std::fprintf(stderr, "chunk-check: no Stage/StageNN.txt in %s\n", data.c_str()), 2;
    if (only >= 0 && !chunks.count(only))
        return std::fprintf(stderr, "chunk-check: there is no chunk %d in %s\n", only, data.c_str()), 2;
    for (int n = 0; n < RandomChunkPool && only < 0; ++n)
        if (!chunks.count(n)) return std::fprintf(stderr, "chunk-check: Stage/Stage%02d.txt is missing\n", n), 1;
    std::vector<int> checked;
    for (int chunk : chunks)
        if (only < 0 || chunk == only) checked.push_back(chunk);

    ChunkLines lines(checked);
    const std::vector<ClaimSearch>& searches = lines.Searches();
    const int workers = std::min<int>(jobs, static_cast<int>(searches.size()));
    auto start = std::chrono::steady_clock::now();
    bool all = true;
    for (const std::string& conflict : RunModeConflicts(chunks)) {
        std::printf("%s\n", conflict.c_str());
        all = false;
    }
    // Each chunk's searches go to whichever worker is free, so that one long chunk does not keep a
    // worker busy alone at the end. Failure searches go out first: every one is long (a budget of
    // states, then a wide beam), while most crossings are short and fill the end evenly. The
    // lines still come in chunk order.
    std::vector<int> order(searches.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_partition(order.begin(), order.end(), [&](int i) { return !searches[i].Crossing; });
    CheckOnWorkers(order, workers, StartKit, [&](int i) { return Search(searches[i]); },
                   [&](int i, const platform::WorkResult& verdict) {
                       for (const auto& [chunk, line] : lines.Take(i, verdict)) {
                           std::printf("Stage%02d %s: %s\n", chunk, line.Ok ? "ok" : "FAILED", line.Line.c_str());
                           std::fflush(stdout);
                           all = all && line.Ok;
                       }
                   });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("chunk-check: %s in %.1f s on %d worker%s\n", all ? "every claim holds" : "some claims FAIL", seconds,
                workers, workers == 1 ? "" : "s");
    return all ? 0 : 1;
}
