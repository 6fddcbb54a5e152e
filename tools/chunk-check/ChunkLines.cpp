/*
 * Turns each chunk's claims into searches and the searches' verdicts back into report lines. The
 * constructor numbers a line's searches with Missing as the counter. Take files each verdict by
 * line and place, then releases lines only in chunk order, so a finished later line waits for
 * every earlier one. LineOf builds the text from the stored verdicts.
 */
#include "ChunkLines.h"

#include <set>
#include <string>

#include "ChunkClaims.h"

namespace {

const char* NameOf(int32_t slot) {
    for (const auto& c : CheckedCharacters())
        if (c.Slot == slot) return c.Name;
    return "?";
}

}  // namespace

// For example, Midori (2) is searched as Sayuri (0), and Daigo (3) as Kenta (1).
int32_t SameMovesAs(int32_t slot) { return slot == 2 ? 0 : slot == 3 ? 1 : slot; }

ChunkLines::ChunkLines(const std::vector<int>& chunks)
    : Chunks(chunks), Verdicts(chunks.size()), Missing(chunks.size()) {
    for (size_t line = 0; line < chunks.size(); ++line) {
        const ChunkClaim claim = ClaimFor(chunks[line]);
        auto add = [&](const std::vector<int32_t>& slots, bool crossing, const Moves& with) {
            std::set<int32_t> searched;
            for (int32_t slot : slots)
                if (searched.insert(SameMovesAs(slot)).second)
                    All.push_back({chunks[line], slot, crossing, with, line, Missing[line]++});
        };
        add(claim.MustCross, true, claim.Taught);
        add(claim.MustFail, false, Moves{});
        // Missing now holds the line's search count, and Take counts it down to zero.
        Verdicts[line].resize(Missing[line]);
    }
}

std::vector<std::pair<int, platform::WorkResult>> ChunkLines::Take(size_t index, const platform::WorkResult& verdict) {
    const ClaimSearch& search = All[index];
    Verdicts[search.Line][search.Place] = verdict;
    --Missing[search.Line];
    std::vector<std::pair<int, platform::WorkResult>> complete;
    for (; Given < Chunks.size() && Missing[Given] == 0; ++Given) complete.emplace_back(Chunks[Given], LineOf(Given));
    return complete;
}

platform::WorkResult ChunkLines::LineOf(size_t line) const {
    const ChunkClaim claim = ClaimFor(Chunks[line]);
    bool ok = true;
    auto names = [&](const std::vector<int32_t>& slots, bool crossing) {
        std::string list;
        for (int32_t slot : slots)
            for (const ClaimSearch& search : All) {
                // Each named slot finds the one search standing for its group, so Midori repeats
                // Sayuri's verdict text under her own name.
                if (search.Line != line || search.Crossing != crossing || SameMovesAs(search.Slot) != SameMovesAs(slot))
                    continue;
                const platform::WorkResult& verdict = Verdicts[line][search.Place];
                // The line is ok only if every verdict it names is ok.
                ok = ok && verdict.Ok;
                list += std::string(list.empty() ? "" : ", ") + NameOf(slot) + " " + verdict.Line;
            }
        return list;
    };
    std::string text = names(claim.MustCross, true);
    if (const std::string leftOut = claim.Taught.LeftOut(); !leftOut.empty()) text += " (without " + leftOut + ")";
    const std::string stopped = names(claim.MustFail, false);
    // For example: "Kenta …; without a slash: Sayuri …".
    if (!stopped.empty()) text += "; without " + claim.Needs + ": " + stopped;
    return {ok, text};
}
