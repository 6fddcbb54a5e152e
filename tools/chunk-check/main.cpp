// chunk-check [--data DIR] [--chunk N]: proves the claims about the stage chunks in DIR/Stage
// with the game's own characters and map. Prints, per chunk, the characters that cross it with
// the fewest frames found, and exits 0 only when every claim holds.
#include "ChunkClaims.h"
#include "PathSearch.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>

#include "kit/Kit.h"
#include "kit/KitHeadless.h"

namespace {

const char* NameOf(int32_t slot) {
    for (const auto& c : CheckedCharacters())
        if (c.Slot == slot) return c.Name;
    return "?";
}

std::set<int> ChunksIn(const std::string& stageFolder) {
    std::set<int> chunks;
    static const std::regex name(R"(Stage(\d+)\.txt)");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(stageFolder, ec)) {
        std::smatch m;
        std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) chunks.insert(std::stoi(m[1]));
    }
    return chunks;
}

// Crossing claims use a wide beam (a found way is a proof by itself); failure claims search every
// state, so that finding nothing proves there is nothing.
bool CheckChunk(int chunk) {
    ChunkClaim claim = ClaimFor(chunk);
    bool ok = true;
    std::string crossed, stopped;
    for (int32_t slot : claim.MustCross) {
        // A narrow beam finds the way through most chunks quickly; puzzles get a wider one.
        SearchResult r;
        for (size_t beam : {size_t(150), size_t(2000)}) {
            SearchLimits limits;
            limits.Beam = beam;
            r = CrossChunk(chunk, slot, limits);
            if (r.Outcome == SearchResult::Crossed) break;
        }
        if (r.Outcome == SearchResult::Crossed) {
            crossed += std::string(crossed.empty() ? "" : ", ") + NameOf(slot) + " " + std::to_string(r.Frames);
        } else {
            ok = false;
            crossed += std::string(crossed.empty() ? "" : ", ") + NameOf(slot) + " FOUND NO WAY";
        }
    }
    for (int32_t slot : claim.MustFail) {
        SearchResult r = CrossChunk(chunk, slot, SearchLimits{});
        const char* verdict = r.Outcome == SearchResult::NoWay ? "none" : r.Outcome == SearchResult::Crossed ? "CROSSED" : "GAVE UP";
        if (r.Outcome != SearchResult::NoWay) ok = false;
        stopped += std::string(stopped.empty() ? "" : ", ") + NameOf(slot) + " " + verdict;
        if (r.Outcome == SearchResult::Crossed) stopped += " in " + std::to_string(r.Frames);
    }
    std::printf("Stage%02d %s: %s", chunk, ok ? "ok" : "FAILED", crossed.c_str());
    if (!stopped.empty()) std::printf("; without %s: %s", claim.Needs.c_str(), stopped.c_str());
    std::printf("\n");
    std::fflush(stdout);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = ".";
    int only = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--chunk") && i + 1 < argc) only = std::atoi(argv[++i]);
        else return std::fprintf(stderr, "usage: chunk-check [--data DIR] [--chunk N]\n"), 2;
    }
    if (chdir(data.c_str()) != 0) return std::fprintf(stderr, "chunk-check: cannot enter %s\n", data.c_str()), 2;
    std::set<int> chunks = ChunksIn("Stage");
    if (chunks.empty()) return std::fprintf(stderr, "chunk-check: no Stage/StageNN.txt in %s\n", data.c_str()), 2;
    for (int n = 0; n < 36 && only < 0; ++n)
        if (!chunks.count(n)) return std::fprintf(stderr, "chunk-check: Stage/Stage%02d.txt is missing\n", n), 1;

    KitSetLogOutput(0);
    KitUseHeadless(KitHeadlessOptions{true, false});
    if (KitInit() != 0) return std::fprintf(stderr, "chunk-check: the kit did not start\n"), 2;
    auto start = std::chrono::steady_clock::now();
    bool all = true;
    for (int chunk : chunks)
        if (only < 0 || chunk == only) all = CheckChunk(chunk) && all;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("chunk-check: %s in %.1f s\n", all ? "every claim holds" : "some claims FAIL", seconds);
    KitEnd();
    return all ? 0 : 1;
}
