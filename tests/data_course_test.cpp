// The shipped random pool as a course: enough of it reaches up into the top of the screen that a
// run does not stay on the floor.
#if !defined(HOSHI_LOOSE_DATA)
#error "tests/data.cmake names the data set for these tests"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Whether any of the chunk's top seven rows holds a tile that acts (not the empty decoration, code
// 7); false also for a file that cannot be read.
bool UsesTopRows(int chunk) {
    char name[64];
    std::snprintf(name, sizeof name, "/Stage/Stage%02d.txt", chunk);
    std::ifstream in(std::string(HOSHI_LOOSE_DATA) + name);
    int code = 0;
    for (int cell = 0; cell < 7 * 20 && in >> code; ++cell)
        if (code != 0 && code != 7) return true;
    return false;
}

}  // namespace

TEST(DataSet, AtLeastTwelveChunksOfThePoolUseTheTopSevenRows) {
    int using_top = 0;
    for (int chunk = 0; chunk < 36; ++chunk) using_top += UsesTopRows(chunk) ? 1 : 0;
    EXPECT_GE(using_top, 12);
}
