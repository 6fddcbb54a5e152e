#include "game/GameRandom.h"

namespace {

constexpr int Discarded = 310;

// 16807 * word modulo 2^31 - 1 without overflow (Schrage's method), exactly as glibc does it:
// a seed of 2^31 or more enters as a negative word and is carried through the same arithmetic.
int32_t NextSeedWord(int32_t word) {
    const int64_t high = word / 127773;
    const int64_t low = word % 127773;
    int64_t next = 16807 * low - 2836 * high;
    if (next < 0) next += 2147483647;
    return static_cast<int32_t>(next);
}

}  // namespace

void GameRandom::Seed(uint32_t seed) {
    if (seed == 0) seed = 1;
    int32_t word = static_cast<int32_t>(seed);
    State[0] = seed;
    for (size_t i = 1; i < Words; ++i) {
        word = NextSeedWord(word);
        State[i] = static_cast<uint32_t>(word);
    }
    Front = Lag;
    Rear = 0;
    for (int i = 0; i < Discarded; ++i) Next();
}

int32_t GameRandom::Next() {
    State[Front] += State[Rear];
    const int32_t result = static_cast<int32_t>(State[Front] >> 1);
    Front = (Front + 1) % Words;
    Rear = (Rear + 1) % Words;
    return result;
}
