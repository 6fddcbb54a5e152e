// The scrolling map: chunk files, the hardening of long runs, chunk choice by mode, and the tile
// queries with which characters collide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "TestKit.h"
#include "game/GameRandom.h"
#include "game/GameState.h"
#include "game/GameTime.h"
#include "game/Map.h"
#include "manifest/DataManifest.h"

namespace {

// A chunk whose whole text is `text`, in the test's own data folder.
void WriteChunkText(int number, const std::string& text) {
    // Binary mode keeps the text byte for byte, so separators such as CR LF reach the map reader
    // unchanged. An existing chunk of the same number is overwritten.
    std::ofstream(Data::ChunkPath(number), std::ios::binary) << text;
}

// 15 rows of 20 codes, every cell `code`.
std::string FilledChunk(int code) {
    // 300 codes, each followed by a space, with a newline after every 20th. Every cell holds the
    // same code, so any cell read back shows whether this chunk came in.
    std::string text;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 20; ++column) text += std::to_string(code) + " ";
        text += "\n";
    }
    return text;
}

// The chunk number in binary in the first six cells of the top row (codes 1 and 0), the rest 7,
// so that the chunk that was appended can be read back from the map.
std::string NumberedChunk(int number) {
    // Bits go low first: 45 (binary 101101) gives cells 1 0 1 1 0 1, then 294 sevens. Only six
    // bits fit, so numbers from 64 up wrap, which is why callers pass number % 64 or number - 60.
    std::string text;
    for (int cell = 0; cell < 300; ++cell) {
        const int code = cell < 6 ? (number >> cell) & 1 : 7;
        text += std::to_string(code) + (cell % 20 == 19 ? "\n" : " ");
    }
    return text;
}

// The appended chunk's top row lands in map row 1 from column 40; this reassembles its six bits
// and assumes those cells hold only 0 or 1.
int AppendedNumber() {
    int number = 0;
    for (int cell = 0; cell < 6; ++cell) number |= TileMap[1][40 + cell] << cell;
    return number;
}

class MapTest : public ::testing::Test {
protected:
    // Each test runs in its own empty folder with a Stage subfolder, so chunk paths resolve there,
    // and with the game's globals reset.
    void SetUp() override {
        Dir = MakeTempDir("hoshi-map");
        std::filesystem::create_directory(Dir + "/Stage");
        InDir = std::make_unique<ScopedWorkingDir>(Dir);
        ResetGameState();
    }
    void TearDown() override {
        // The working folder is restored before the folder is deleted, so the removal never runs
        // from inside it.
        InDir.reset();
        std::filesystem::remove_all(Dir);
    }

    std::string Dir;
    std::unique_ptr<ScopedWorkingDir> InDir;
};

TEST_F(MapTest, ResetLeavesSolidRowsOneAndFifteenAndTheViewAtTheStart) {
    TileMap[0][3] = 5;
    TileMap[7][50] = 1;
    ViewX = 700.0;
    ScrollSpeed = 3.0;
    MapReset();
    for (int row = 0; row < MapRows; ++row) {
        for (int column = 0; column < MapColumns; ++column) {
            ASSERT_EQ(TileMap[row][column], (row == 1 || row == 15) ? 9 : 0) << row << "," << column;
        }
    }
    EXPECT_EQ(ViewX, 96.0);
    EXPECT_EQ(TotalDistance, 96.0);
    EXPECT_EQ(ScrollSpeed, 0.0);
}

TEST_F(MapTest, AppendShiftsTheScreensAndReadsTheChunkIntoTheRightThird) {
    WriteChunkText(7, FilledChunk(2));
    WriteChunkText(100, FilledChunk(4));
    TileMap[5][25] = 6;  // middle screen: moves to the left screen
    // The shift moves each third 20 columns left, so the middle's column 25 becomes column 5. The
    // new chunk fills rows 1..15 of columns 40..59, and ViewX drops by one screen.
    MapAppendChunk(7);
    EXPECT_EQ(TileMap[5][5], 6);
    EXPECT_EQ(TileMap[5][45], 2);
    EXPECT_EQ(TileMap[0][45], 0);  // row 0 is never read into
    EXPECT_EQ(ViewX, 96.0 - 640.0);
    MapAppendChunk(100);
    EXPECT_EQ(TileMap[5][25], 2);
    EXPECT_EQ(TileMap[5][45], 4);
}

// Numbers are read as "%d" reads them: any white space separates them and a leading sign may be
// '+'. Each case's chunk must read exactly like the plain one.
TEST_F(MapTest, ChunksReadNumbersOverAnyWhiteSpaceAndWithEitherSign) {
    const std::string plain = NumberedChunk(45);
    const std::vector<std::pair<const char*, std::string>> separators = {
        {"vertical tab", "\v"}, {"form feed", "\f"}, {"tab and CR LF", "\t\r\n"}};
    WriteChunkText(3, plain);
    MapAppendChunk(3);
    // The plain chunk's cells, as read, are the reference that every variant below must reproduce.
    int expected[15][20];
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 20; ++column) expected[row][column] = TileMap[row + 1][40 + column];
    auto check = [&](const char* name, const std::string& text) {
        MapReset();
        WriteChunkText(3, text);
        MapAppendChunk(3);
        for (int row = 0; row < 15; ++row)
            for (int column = 0; column < 20; ++column)
                ASSERT_EQ(TileMap[row + 1][40 + column], expected[row][column]) << name << " " << row << "," << column;
    };
    for (const auto& [name, separator] : separators) {
        std::string text = plain;
        // Spaces and newlines are first marked, then each mark is expanded. This way every
        // separator of the plain chunk becomes the chosen one, multi-character ones included.
        for (char& c : text) if (c == ' ' || c == '\n') c = '#';
        std::string replaced;
        for (char c : text) replaced += c == '#' ? separator : std::string(1, c);
        check(name, replaced);
    }
    std::string signs;
    // Every code is a single digit, so each number gets exactly one leading plus.
    for (char c : plain) signs += (c >= '0' && c <= '9') ? std::string("+") + c : std::string(1, c);
    check("plus signs", signs);
}

TEST_F(MapTest, ScrollSpeedStartsAtOneAndRisesByAFiftieth) {
    const double expected[] = {1.0, 1.05, 1.1, 1.15};
    for (double speed : expected) {
        // No chunk 3 was written in this folder, yet the speed rises all the same.
        MapAppendChunk(3);
        EXPECT_NEAR(ScrollSpeed, speed, 1e-12);
    }
    // Exactly the repeated sum, as the read-out and the trace show it.
    EXPECT_EQ(ScrollSpeed, 1.0 + 0.05 + 0.05 + 0.05);
}

TEST_F(MapTest, BrokenChunkFilesNeverCrashAndRepeatWhatTheyCannotFill) {
    WriteChunkText(1, FilledChunk(2));
    struct Case {
        const char* name;
        std::string text;
        int expectFirst;  // top-left cell of the new chunk
        int expectLast;   // bottom-right cell
    };
    // Three megabytes of digits follow a full chunk. Only the first 300 numbers are read, so the
    // bottom-right cell still reads 5.
    std::string huge = FilledChunk(5);
    huge += std::string(3 * 1024 * 1024, '7');
    const std::vector<Case> cases = {
        {"missing", "", 2, 2},
        {"short", "4 4 4", 4, 2},
        {"words", "4 x 4", 4, 2},
        {"negative and huge codes", "-3 " + std::string(40, '9') + " " + FilledChunk(4), 0, 4},
        {"twelve", "12 " + FilledChunk(4), 0, 4},
        {"megabytes long", huge, 5, 5},
    };
    // Each case follows a chunk of code 2, so cells the broken file cannot fill keep 2. "4 4 4"
    // sets only the first three cells, "4 x 4" stops at the word, and a missing file leaves all
    // 300. Codes out of range read as 0, as -3 and 12 show. In the sign case, 302 numbers leave
    // the last cell a 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapReset();
        MapAppendChunk(1);
        if (c.text.empty()) {
            std::filesystem::remove(Data::ChunkPath(2));
        } else {
            WriteChunkText(2, c.text);
        }
        MapAppendChunk(2);
        EXPECT_EQ(TileMap[1][40], c.expectFirst);
        EXPECT_EQ(TileMap[15][59], c.expectLast);
        EXPECT_EQ(TileMap[1][20], 2);  // the previous chunk moved on unchanged
        // Two appends after the reset, each taking a screen off ViewX: 96 - 2 × 640.
        EXPECT_EQ(ViewX, 96.0 - 1280.0);
        EXPECT_NEAR(ScrollSpeed, 1.05, 1e-12);
        for (int row = 0; row < MapRows; ++row) {
            for (int column = 0; column < MapColumns; ++column) {
                ASSERT_GE(TileMap[row][column], 0);
                ASSERT_LT(TileMap[row][column], ChipCount);
            }
        }
    }
}

TEST_F(MapTest, TopRowTurnsToCeilingOnlyAfterTwentyScreens) {
    WriteChunkText(4, FilledChunk(1));
    std::string mixed = "0 2 " + FilledChunk(1);
    WriteChunkText(5, mixed);
    // The comparison is strictly greater: exactly 20 screens leaves the top row as read, while the
    // next double above it turns the row.
    TotalDistance = 20.0 * 640.0;  // exactly 20: not yet
    MapAppendChunk(4);
    EXPECT_EQ(TileMap[1][45], 1);
    TotalDistance = std::nextafter(20.0 * 640.0, 1e9);
    // Chunk 5 begins "0 2" and continues with 1s, so its top row reads 0, 2, 1 and so on. Every
    // nonzero top cell becomes 3, and the zero stays.
    MapAppendChunk(5);
    EXPECT_EQ(TileMap[1][40], 0);  // empty stays empty
    EXPECT_EQ(TileMap[1][41], 3);
    EXPECT_EQ(TileMap[1][59], 3);
    EXPECT_EQ(TileMap[2][45], 1);  // only the top row
}

TEST_F(MapTest, BlocksTurnHardAfterFortyScreensOneAppendLate) {
    WriteChunkText(4, FilledChunk(1));
    TotalDistance = 40.0 * 640.0;  // exactly 40: not yet
    MapAppendChunk(4);
    MapAppendChunk(4);
    EXPECT_EQ(TileMap[8][25], 1);
    TotalDistance = 40.0 * 640.0 + 1.0;
    // Past 40 screens, the append hardens code 1 into 8 in the chunk that the shift brings into
    // the middle third, columns 20..39. The chunk just read in and the left third stay 1.
    MapAppendChunk(4);
    EXPECT_EQ(TileMap[8][25], 8);  // the chunk about to come into view
    EXPECT_EQ(TileMap[8][45], 1);  // the one just read waits for the next append
    EXPECT_EQ(TileMap[8][5], 1);
}

TEST_F(MapTest, FirstChunkByMode) {
    // Chunk 100 carries 36 (100 % 64), so it differs from chunk 0.
    for (int number : {0, 100}) WriteChunkText(number, NumberedChunk(number % 64));
    const std::pair<int, int> cases[] = {{10000, 100 % 64}, {10001, 0}, {10009, 0}};
    for (auto [mode, expected] : cases) {
        MapReset();
        MapAppendFirstChunk(mode);
        EXPECT_EQ(AppendedNumber(), expected) << mode;
    }
}

TEST_F(MapTest, SequentialModesFollowTheScreensTravelled) {
    for (int number = 0; number < 36; ++number) WriteChunkText(number, NumberedChunk(number));
    // Chunks 100..109 carry 40..49, apart from the 0..35 of the pool.
    for (int number = 100; number < 110; ++number) WriteChunkText(number, NumberedChunk(number - 60));
    // The screen count is truncated, so 5 × 640 + 639.9 is still screen 5 and mode 10001 takes
    // chunk 5. Mode 10000 at exactly 3 screens takes chunk 103, read back as 43.
    TotalDistance = 5 * 640.0 + 639.9;
    MapAppendNextChunk(10001);
    EXPECT_EQ(AppendedNumber(), 5);
    TotalDistance = 3 * 640.0;
    MapAppendNextChunk(10000);
    EXPECT_EQ(AppendedNumber(), 43);  // chunk 103
}

TEST_F(MapTest, RandomChoiceRepeatsForASeedAndSkipsEachModesExclusions) {
    for (int number = 0; number < 36; ++number) WriteChunkText(number, NumberedChunk(number));
    const std::pair<int, std::set<int>> modes[] = {
        {0, {}}, {10003, {8}}, {10004, {9, 18}}, {10008, {9}}, {10009, {8, 18, 26, 29, 31}}};
    for (const auto& [mode, excluded] : modes) {
        SCOPED_TRACE(mode);
        std::vector<int> first;
        for (int pass = 0; pass < 2; ++pass) {
            // The same fixed game time before each pass must give the same 400 draws. Across them,
            // every chunk not excluded for the mode appears and no excluded one does.
            FixGameTime(20260101);
            MapReset();
            std::vector<int> drawn;
            for (int i = 0; i < 400; ++i) {
                MapAppendNextChunk(mode);
                drawn.push_back(AppendedNumber());
            }
            if (pass == 0) first = drawn;
            else EXPECT_EQ(drawn, first);
        }
        const std::set<int> seen(first.begin(), first.end());
        for (int number = 0; number < 36; ++number) {
            EXPECT_EQ(seen.count(number), excluded.count(number) ? 0u : 1u) << number;
        }
    }
}

TEST_F(MapTest, AppendRandomChunkDrawsFromTheSeededGenerator) {
    for (int number = 0; number < 36; ++number) WriteChunkText(number, NumberedChunk(number));
    FixGameTime(77);
    MapReset();
    // After seeding from the fixed time 77, the first draw is the generator's first number modulo
    // the 36 chunks.
    const int expected = GameRandom(77).Next() % 36;
    MapAppendRandomChunk();
    EXPECT_EQ(AppendedNumber(), expected);
}

TEST_F(MapTest, GetTileReadsTruncatedCellsAndZeroOutside) {
    TileMap[3][0] = 4;
    TileMap[3][59] = 5;
    TileMap[0][10] = 6;
    struct Case {
        double x, y;
        int code;
    };
    // Columns and rows are x / 32 and y / 32 truncated toward zero. So x from -31.9 to 31.9 is
    // column 0, while x -32 is column -1. Cells outside 0..59 or 0..15, huge values and NaN read
    // 0.
    const Case cases[] = {
        {-10.0, 100.0, 4},   // (-32, 32) is column 0
        {-31.9, 96.0, 4},
        {-32.0, 96.0, 0},    // -32 itself is column -1
        {-40.0, 100.0, 0},   // column -1
        {1919.9, 127.9, 5},
        {1920.0, 100.0, 0},
        {330.0, 10.0, 6},
        {330.0, -10.0, 6},   // row 0 too
        {330.0, -40.0, 0},
        {0.0, 512.0, 0},
        {1e300, 1e300, 0},
        {-1e300, 100.0, 0},
        {std::nan(""), 100.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MapGetTile(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST_F(MapTest, ReplaceTileOnlyOnTheExpectedCodeInsideTheMap) {
    TileMap[4][4] = 8;
    // x and y of 140 give column 4, row 4. The tile changes only when it holds the expected code,
    // and the return says whether it did. The three false cases fall outside the map: column -1,
    // row 18 and column 62.
    EXPECT_FALSE(MapReplaceTile(140.0, 140.0, 1, 0));
    EXPECT_EQ(TileMap[4][4], 8);
    EXPECT_TRUE(MapReplaceTile(140.0, 140.0, 8, 1));
    EXPECT_EQ(TileMap[4][4], 1);
    EXPECT_FALSE(MapReplaceTile(-40.0, 140.0, 0, 1));
    EXPECT_FALSE(MapReplaceTile(140.0, 600.0, 0, 1));
    EXPECT_FALSE(MapReplaceTile(2000.0, 40.0, 9, 0));
}

enum class Query { Solid, Floor, Ceiling, Right, Left };

struct ProbeCase {
    const char* name;
    int code;  // placed at column 5, row 5: x 160..191, y 160..191
    Query query;
    double x, y, vx, vy;
    // For Solid, the table shows 3 for landing, 4 from below or inside, 1 and 2 from the sides,
    // and 5 on code 6 with the step unchanged. One-way queries return 1 on a hit, and every query
    // returns 0 on a miss.
    int result;
    double vxAfter, vyAfter;
};

class ProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTest, ResultAndCorrectedStep) {
    const ProbeCase& c = GetParam();
    MapReset();
    TileMap[5][5] = c.code;
    // The probe corrects vx and vy in place. The result starts at -1, so a query left unhandled
    // fails.
    double vx = c.vx, vy = c.vy;
    int result = -1;
    switch (c.query) {
        case Query::Solid: result = MapHitSolid(c.x, c.y, vx, vy); break;
        case Query::Floor: result = MapHitFloorOnly(c.x, c.y, vx, vy); break;
        case Query::Ceiling: result = MapHitCeilingOnly(c.x, c.y, vx, vy); break;
        case Query::Right: result = MapHitRightOnly(c.x, c.y, vx, vy); break;
        case Query::Left: result = MapHitLeftOnly(c.x, c.y, vx, vy); break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(vx, c.vxAfter);
    EXPECT_EQ(vy, c.vyAfter);
}

// A blocked step is shortened to stop at the tile. Falling from 150 by 15 becomes 9, ending at 159
// above the top at 160. Rising from 200 by -15 becomes -7, ending at 193. Diagonal moves are
// resolved vertically first, so solid_vertical_first keeps vx 15. A floor tile still catches a
// start at y 160, pulling it back to 159, but not a start at 165.
const ProbeCase ProbeCases[] = {
    {"solid_land", 1, Query::Solid, 170, 150, 0, 15, 3, 0, 9},
    {"solid_land_fraction", 8, Query::Solid, 170, 150.5, 0, 14.2, 3, 0, 8.5},
    {"solid_land_hard", 9, Query::Solid, 170, 150, 0, 15, 3, 0, 9},
    {"solid_vertical_first", 1, Query::Solid, 150, 150, 15, 15, 3, 15, 9},
    {"solid_bump_up", 1, Query::Solid, 170, 200, 0, -15, 4, 0, -7},
    {"solid_right", 1, Query::Solid, 150, 170, 15, 0, 1, 9, 0},
    {"solid_left", 1, Query::Solid, 200, 170, -15, 0, 2, -7, 0},
    {"solid_resting_inside", 1, Query::Solid, 170, 170, 0, 0, 4, 0, 0},
    {"solid_miss", 1, Query::Solid, 170, 100, 0, 15, 0, 0, 15},
    {"solid_spring", 6, Query::Solid, 170, 150, 0, 15, 5, 0, 15},
    {"solid_ignores_one_way", 2, Query::Solid, 170, 150, 0, 15, 0, 0, 15},
    {"floor_land", 2, Query::Floor, 170, 150, 0, 15, 1, 0, 9},
    {"floor_land_11", 11, Query::Floor, 170, 150, 0, 15, 1, 0, 9},
    {"floor_from_top_edge", 2, Query::Floor, 170, 160, 0, 5, 1, 0, -1},
    {"floor_from_inside", 2, Query::Floor, 170, 165, 0, 5, 0, 0, 5},
    {"floor_rising_through", 2, Query::Floor, 170, 200, 0, -15, 0, 0, -15},
    {"floor_not_ceiling_tile", 3, Query::Floor, 170, 150, 0, 15, 0, 0, 15},
    {"ceiling_bump", 3, Query::Ceiling, 170, 200, 0, -15, 1, 0, -7},
    {"ceiling_from_bottom_edge", 3, Query::Ceiling, 170, 192, 0, -5, 1, 0, 1},
    {"ceiling_from_inside", 3, Query::Ceiling, 170, 185, 0, -5, 0, 0, -5},
    {"ceiling_falling_through", 3, Query::Ceiling, 170, 150, 0, 15, 0, 0, 15},
    {"right_stop", 4, Query::Right, 150, 170, 15, 0, 1, 9, 0},
    {"right_from_inside", 4, Query::Right, 165, 170, 15, 0, 0, 15, 0},
    {"right_moving_left", 4, Query::Right, 200, 170, -15, 0, 0, -15, 0},
    {"left_stop", 5, Query::Left, 200, 170, -15, 0, 1, -7, 0},
    {"left_from_inside", 5, Query::Left, 185, 170, -5, 0, 0, -5, 0},
    {"left_moving_right", 5, Query::Left, 150, 170, 15, 0, 0, 15, 0},
};

// The case names become the test names, so a failure shows which probe broke.
INSTANTIATE_TEST_SUITE_P(Map, ProbeTest, ::testing::ValuesIn(ProbeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapProbe, OutsideTheMapNeverBlocks) {
    MapReset();
    // Column 0 is solid in every row, so only the column of the landing point decides. -10 - 30 =
    // -40 is column -1 and passes. 20 - 5 = 15 is column 0 and blocks from the side with result 2.
    // A fall of 600 lands below the last row and passes.
    for (int row = 0; row < MapRows; ++row) TileMap[row][0] = 1;
    double vx = -30.0, vy = 0.0;
    EXPECT_EQ(MapHitSolid(-10.0, 100.0, vx, vy), 0);  // lands at -40: column -1
    EXPECT_EQ(vx, -30.0);
    vx = -5.0;
    EXPECT_EQ(MapHitSolid(20.0, 100.0, vx, vy), 2);  // lands at 15: column 0
    vx = 0.0;
    vy = 600.0;
    EXPECT_EQ(MapHitSolid(100.0, 100.0, vx, vy), 0);
}

}  // namespace
