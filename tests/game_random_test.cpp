// The game's generator must give glibc's rand() sequence for every seed: the stored replays and
// every recorded session were played with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "TestKit.h"
#include "game/GameRandom.h"

// Read off glibc once, so that the sequence is held on any platform: the first two numbers and
// the ten-thousandth. Seed 0 plays as 1; seeds of 2^31 and more take the seeding's other branch.
TEST(GameRandom, GivesTheStoredSequenceOnEveryPlatform) {
    struct Case {
        uint32_t Seed;
        int32_t First, Second, TenThousandth;
    };
    const Case cases[] = {
        {0u, 1804289383, 846930886, 1908609430},
        {1u, 1804289383, 846930886, 1908609430},
        {77u, 164215730, 618066554, 256154934},
        {20260101u, 1357785699, 708109129, 548704703},
        {2147483647u, 1065668062, 2142264300, 1070115311},
        {2147483648u, 1336741213, 1210407648, 30485069},
        {4294967295u, 254925627, 1205188300, 1100600380},
    };
    for (const Case& c : cases) {
        GameRandom random(c.Seed);
        EXPECT_EQ(random.Next(), c.First) << c.Seed;
        EXPECT_EQ(random.Next(), c.Second) << c.Seed;
        for (int i = 2; i < 9999; ++i) random.Next();
        EXPECT_EQ(random.Next(), c.TenThousandth) << c.Seed;
    }
}

TEST(GameRandom, FollowsTheCLibrarysRandOverManySeeds) {
    if (!CLibraryIsGlibc) GTEST_SKIP() << "the C library is not glibc, whose rand() is the sequence to follow";
    // Seeds spread over the whole 32-bit range, reseeding the same generator as MapReset does.
    GameRandom random;
    for (uint32_t k = 0; k < 300; ++k) {
        const uint32_t seed = k * 14316557u + (k & 1u) * 0x80000000u;
        std::srand(seed);
        random.Seed(seed);
        for (int draw = 0; draw < 5000; ++draw) {
            const int expected = std::rand();
            ASSERT_EQ(random.Next(), expected) << "seed " << seed << ", draw " << draw;
        }
    }
}
