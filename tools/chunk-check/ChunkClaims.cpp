#include "ChunkClaims.h"

namespace {

enum Slot : int32_t { Sayuri = 0, Kenta = 1, Midori = 2, Daigo = 3, Rinne = 4, SayuriAlone = 5 };

}  // namespace

const std::vector<CharacterInfo>& CheckedCharacters() {
    static const std::vector<CharacterInfo> all{{Sayuri, "Sayuri"}, {Kenta, "Kenta"}, {Midori, "Midori"},
                                                {Daigo, "Daigo"},   {Rinne, "Rinne"}, {SayuriAlone, "SayuriClass2"}};
    return all;
}

// The random pool follows the chunk exclusions of the challenges: the one without Kenta's slash
// never draws 8, the ones without photons never draw 9, the hero alone never draws 18 either, and
// Sayuri alone without balloons never draws 8, 18, 26, 29 or 31. The practice stage teaches, one
// chunk each, what its blackboard says: slash (101), float (102), photon (103).
ChunkClaim ClaimFor(int32_t chunk) {
    const std::vector<int32_t> everyone{Sayuri, Kenta, Midori, Daigo, Rinne, SayuriAlone};
    switch (chunk) {
    case 8: return {chunk, {Kenta, Daigo, Rinne}, {Sayuri, Midori, SayuriAlone}, "a slash"};
    case 9: return {chunk, {Sayuri, Midori, SayuriAlone}, {Kenta, Daigo, Rinne}, "a photon lighting a lamp"};
    case 18: return {chunk, {Sayuri, Midori, Rinne}, {Kenta, Daigo, SayuriAlone}, "a float or an air jump"};
    case 26:
    case 29:
    case 31: return {chunk, {Sayuri, Kenta, Midori, Daigo, Rinne}, {SayuriAlone}, "a float, a hero's speed or a slash"};
    case 100: return {chunk, {Sayuri, Kenta}, {}, ""};
    case 101: return {chunk, {Kenta}, {Sayuri}, "a slash"};
    case 102: return {chunk, {Sayuri}, {Kenta}, "a float"};
    case 103: return {chunk, {Sayuri}, {Kenta}, "a photon lighting a lamp"};
    default:
        if (chunk >= 100) return {chunk, {Sayuri, Kenta}, {}, ""};
        return {chunk, everyone, {}, ""};
    }
}
