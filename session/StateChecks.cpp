/*
 * Records each player's state hash for each checked frame in a map keyed by frame. Note compares
 * the host's hash with every other player's once the host's is known. Hash reads one hash back,
 * and All copies every checked frame out in ascending frame order for a report.
 */
#include "session/StateChecks.h"

namespace {

constexpr int32_t Host = 0;

bool Holds(const CheckedFrame& checked, int32_t player) { return (checked.Known >> player) & 1u; }

}  // namespace

std::optional<int32_t> StateChecks::Note(int32_t player, int32_t frame, uint64_t hash) {
    CheckedFrame& checked = frames_[frame];
    checked.Frame = frame;
    // Checking before storing keeps a resent or late hash from overwriting the one already noted,
    // so a mismatch found earlier cannot be hidden.
    if (Holds(checked, player)) return std::nullopt;
    checked.Known |= static_cast<uint8_t>(1u << player);
    checked.Hashes[player] = hash;
    // Whichever hash arrives last, the host's or another player's, triggers the comparison,
    // because the loop checks every player already heard; it returns the lowest-numbered slot that
    // differs.
    if (!Holds(checked, Host)) return std::nullopt;
    for (int32_t other = 1; other < PlayerCount; ++other)
        if (Holds(checked, other) && checked.Hashes[other] != checked.Hashes[Host]) return other;
    return std::nullopt;
}

std::optional<uint64_t> StateChecks::Hash(int32_t player, int32_t frame) const {
    const auto checked = frames_.find(frame);
    if (checked == frames_.end() || !Holds(checked->second, player)) return std::nullopt;
    return checked->second.Hashes[player];
}

std::vector<CheckedFrame> StateChecks::All() const {
    std::vector<CheckedFrame> all;
    for (const auto& [frame, checked] : frames_) all.push_back(checked);
    return all;
}
