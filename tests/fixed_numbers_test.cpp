// The constants that stand in for the C library's cos(), sin() and pow() wherever the game used
// them: they must be exactly what glibc gave, so that nothing moved when they came in. Other C
// libraries round some of these differently, which is why the game no longer asks them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "TestKit.h"
#include "game/chars/AttackDirection.h"
#include "scenes/MenuWheel.h"
#include "scenes/S_ModeSelectClass.h"
#include "scenes/S_ScoreClass.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Through a volatile, so that the compiler cannot work the value out itself: the game called
// the C library at run time.
double LibraryCos(double angle) {
    volatile double a = angle;
    return std::cos(a);
}
double LibrarySin(double angle) {
    volatile double a = angle;
    return std::sin(a);
}

}  // namespace

TEST(FixedNumbers, AttackHeadingsAreTheAnglesAndGlibcsCosinesAndSines) {
    if (!CLibraryIsGlibc) GTEST_SKIP() << "the constants are glibc's values; this C library rounds its own way";
    struct Case {
        bool FacingRight;
        int32_t Up, Down;
        double Angle;  // as the game turned its attacks before the table
    };
    const double quarter = Pi / 4;
    const Case cases[] = {
        {true, 0, 0, 0.0},
        {true, 1, 0, -quarter},
        {true, 0, 1, quarter},
        {true, 2, 3, -quarter + quarter},
        {false, 0, 0, Pi},
        {false, 1, 0, 5 * Pi / 4},
        {false, 0, 1, Pi - quarter},
        {false, 4, 1, 5 * Pi / 4 - quarter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "right " << c.FacingRight << " up " << c.Up << " down " << c.Down);
        const AttackHeading& heading = HeadingOf(AttackDirectionOf(c.FacingRight, c.Up, c.Down));
        EXPECT_EQ(std::bit_cast<uint64_t>(heading.Angle), std::bit_cast<uint64_t>(c.Angle));
        EXPECT_EQ(std::bit_cast<uint64_t>(heading.Cos), std::bit_cast<uint64_t>(LibraryCos(c.Angle)));
        EXPECT_EQ(std::bit_cast<uint64_t>(heading.Sin), std::bit_cast<uint64_t>(LibrarySin(c.Angle)));
    }
}

TEST(FixedNumbers, MenuSpotsAreWhereGlibcsCosineAndSinePutTheItems) {
    if (!CLibraryIsGlibc) GTEST_SKIP() << "the places are glibc's; this C library rounds its own way";
    for (int32_t wait = 0; wait <= MenuRepeatFrames; ++wait) {
        for (int32_t turn = -1; turn <= 1; ++turn) {
            for (int32_t item = 0; item < 4; ++item) {
                const double theta = MenuEase(wait) * turn * Pi / 2;
                const double angle = theta + (item + 1) * Pi / 2;
                const MenuSpot expected{320 + static_cast<int>(160.0 * LibraryCos(angle)),
                                        190 + static_cast<int>(50.0 * LibrarySin(angle))};
                EXPECT_EQ(MenuItemSpot(item, wait, turn), expected)
                    << "wait " << wait << " turn " << turn << " item " << item;
            }
        }
    }
}

// The digits as the score table drew them with pow(); every power of ten up to 10^9 is exact in
// a double, so the comparison holds on any C library.
TEST(FixedNumbers, ScoreDigitsAreTheDigitsPowOfTenGave) {
    const int32_t scores[] = {0, 1, 9, 10, 99, 100, 12345, 99999, 100000, 123456789, 999999999, 1000000000,
                              2147483647};
    for (int32_t score : scores) {
        for (int32_t place = 0; place < 12; ++place) {
            const double shifted = std::trunc(score / std::pow(10.0, place));
            EXPECT_EQ(ScoreDigit(score, place), static_cast<int32_t>(std::fmod(shifted, 10.0)))
                << score << " place " << place;
        }
    }
}
