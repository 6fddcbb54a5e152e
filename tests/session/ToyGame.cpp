/*
 * Each Advance mixes the frame number and input into a running value, folds it, after optional
 * extra rounds, into one table word, and stores a hash of that value and the retry count in a
 * 64-entry ring by frame. Confirmed reads from that ring, so it must come within 64 frames of the
 * frame's play. Retry clears the state but keeps the frame and counts the retry.
 */
#include "tests/session/ToyGame.h"

namespace {

uint64_t Mixed(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

uint64_t ToyGame::StateHash() {
    uint64_t hash = Mixed(static_cast<uint64_t>(state_.Frame) << 32 | static_cast<uint32_t>(state_.Retries));
    hash = Mixed(hash ^ state_.Mix);
    for (uint64_t word : state_.Table) hash = (hash ^ word) * 0x100000001B3ull;
    return hash;
}

void ToyGame::Advance(FrameInput input, bool replay) {
    const int32_t frame = state_.Frame;
    state_.Mix = Mixed(state_.Mix ^ input ^ static_cast<uint64_t>(frame) << 32);
    // From the divergence frame on, every frame's value is one higher, so this game's hashes part
    // from the others'.
    if (divergeFrom_ && frame >= *divergeFrom_) state_.Mix += 1;
    uint64_t work = state_.Mix;
    for (int32_t round = 0; round < workRounds_; ++round) work = Mixed(work + static_cast<uint64_t>(round));
    state_.Table[static_cast<size_t>(frame) % state_.Table.size()] ^= state_.Mix + work;
    ++state_.Frame;
    hashAfter_[static_cast<size_t>(frame) % HashRing] = Mixed(state_.Mix ^ static_cast<uint64_t>(state_.Retries));
    if (replay) ++replays_;
}

void ToyGame::Retry() {
    const int32_t frame = state_.Frame;
    const int32_t retries = state_.Retries + 1;
    state_ = State{};
    state_.Frame = frame;
    state_.Retries = retries;
}

void ToyGame::Confirmed(int32_t frame) {
    confirmedFrames_.push_back(frame);
    confirmedHashes_.push_back(hashAfter_[static_cast<size_t>(frame) % HashRing]);
}
