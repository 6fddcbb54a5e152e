// The game's own random generator, which picks the random stage chunks. Every stored replay and
// recorded session depends on its sequence, so it cannot be the C library's rand(), whose
// sequence differs from one C library to the next. It gives, on every platform, the sequence
// that glibc's srand() and rand() gave the game, seeding included.
//
// That generator adds words 31 and 3 places back, r[i] = r[i-31] + r[i-3] modulo 2^32, after
// filling its first 31 words from the seed with the multiplier 16807 modulo 2^31 - 1; it throws
// away 310 words and hands out each later word shifted right by one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class GameRandom {
public:
    explicit GameRandom(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed);
    // The next number, 0 .. 2^31 - 1.
    int32_t Next();

    // What a run's hash covers: the words and where the next draw takes its sum.
    const auto& StateWords() const { return State; }
    size_t Position() const { return Front; }

private:
    static constexpr size_t Words = 31;
    static constexpr size_t Lag = 3;

    std::array<uint32_t, Words> State{};
    size_t Front = Lag;  // takes the sum and is handed out
    size_t Rear = 0;     // Words places behind Front
};
