#include "ChunkClaims.h"

#include <algorithm>
#include <cstdio>

#include "game/RunModes.h"

namespace {

enum Slot : int32_t { Sayuri = 0, Kenta = 1, Midori = 2, Daigo = 3, Rinne = 4, SayuriAlone = 5 };

bool Holds(const std::vector<int32_t>& slots, int32_t slot) {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

std::string Conflict(const char* format, int32_t chunk, int32_t challenge) {
    char line[160];
    std::snprintf(line, sizeof line, format, static_cast<int>(chunk), static_cast<int>(challenge));
    return line;
}

}  // namespace

const std::vector<CharacterInfo>& CheckedCharacters() {
    static const std::vector<CharacterInfo> all{{Sayuri, "Sayuri"}, {Kenta, "Kenta"}, {Midori, "Midori"},
                                                {Daigo, "Daigo"},   {Rinne, "Rinne"}, {SayuriAlone, "SayuriClass2"}};
    return all;
}

std::string Moves::LeftOut() const {
    std::string text;
    auto add = [&](bool allowed, const char* what) {
        if (!allowed) text += std::string(text.empty() ? "" : ", ") + what;
    };
    add(Float, "float");
    add(Attacks, "slash or photon");
    add(AimUpDown || !Attacks, "aiming up or down");
    return text;
}

// The challenges that play one character exclude exactly the chunks claimed to stop it
// (RunModeConflicts holds the two against each other). The practice stage teaches, one chunk
// each, what its blackboard says: slash (101), float (102), photon (103); each is crossed with
// what the boards have taught by then: walking, jumping and springs alone before 101, no photon
// before 103, and 103 with photons but no float, or its lamps would teach nothing. A run of the
// random pool has no board to teach an attack aimed up or down, so no chunk of it asks for one.
ChunkClaim ClaimFor(int32_t chunk) {
    const std::vector<int32_t> everyone{Sayuri, Kenta, Midori, Daigo, Rinne, SayuriAlone};
    const Moves walkAndJump{.Float = false, .Attacks = false, .AimUpDown = false};
    const Moves unaimed{.AimUpDown = false};
    switch (chunk) {
    case 8: return {chunk, {Kenta, Daigo, Rinne}, {Sayuri, Midori, SayuriAlone}, "a slash", unaimed};
    case 9: return {chunk, {Sayuri, Midori, SayuriAlone}, {Kenta, Daigo, Rinne}, "a photon lighting a lamp", unaimed};
    case 18: return {chunk, {Sayuri, Midori, Rinne}, {Kenta, Daigo, SayuriAlone}, "a float or an air jump", unaimed};
    case 26:
    case 29:
    case 31:
        return {chunk, {Sayuri, Kenta, Midori, Daigo, Rinne}, {SayuriAlone}, "a float, a hero's speed or a slash", unaimed};
    case 100: return {chunk, {Sayuri, Kenta}, {}, "", walkAndJump};
    case 101: return {chunk, {Kenta}, {Sayuri}, "a slash"};
    case 102: return {chunk, {Sayuri}, {Kenta}, "a float", {.Attacks = false}};
    case 103: return {chunk, {Sayuri}, {Kenta}, "a photon lighting a lamp", {.Float = false}};
    default:
        if (chunk >= 100) return {chunk, {Sayuri, Kenta}, {}, ""};
        return {chunk, everyone, {}, "", unaimed};
    }
}

std::vector<std::string> RunModeConflicts(const std::set<int>& chunks) {
    std::vector<std::string> conflicts;
    for (int32_t number = 0; number < ChallengeCount; ++number) {
        const RunModeRow& row = RunModeOf(ChallengeMode(number));
        const int32_t slot = row.FirstPlayerSlot;
        const int32_t partner = row.PairSwap ? SwapPartner(slot) : slot;
        for (int chunk : chunks) {
            const ChunkClaim claim = ClaimFor(chunk);
            if (MayDraw(row, chunk)) {
                if (!Holds(claim.MustCross, slot) && !Holds(claim.MustCross, partner)) {
                    conflicts.push_back(Conflict("Stage%02d: challenge %d may draw it, but no claim says its character crosses it", chunk, number));
                }
            } else if (row.Excluded.Contains(chunk) && !row.PairSwap && !Holds(claim.MustFail, slot)) {
                conflicts.push_back(Conflict("Stage%02d: challenge %d excludes it, but no claim says its character fails", chunk, number));
            }
        }
    }
    return conflicts;
}
