// The shipped random pool as a course: enough of it reaches up into the top of the screen that a
// run does not stay on the floor. The practice stage as a course: each blackboard is read before
// the obstacle it explains.
#if !defined(HOSHI_LOOSE_DATA)
#error "tests/data.cmake names the data set for these tests"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/Blackboards.h"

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

// A chunk's 15 rows of 20 codes, top row first; empty when the file cannot be read.
std::vector<std::vector<int>> ChunkRows(int chunk) {
    char name[64];
    std::snprintf(name, sizeof name, "/Stage/Stage%02d.txt", chunk);
    std::ifstream in(std::string(HOSHI_LOOSE_DATA) + name);
    std::vector<std::vector<int>> rows(15, std::vector<int>(20));
    for (auto& row : rows)
        for (int& code : row)
            if (!(in >> code)) return {};
    return rows;
}

// The practice course along its length: the reset screens (a steel top row and floor) up to
// course x 1280, then chunk 100 + n from 1280 + 640 n. Code of the tile column `col` (32 pixels
// each), row `row` of the screen.
struct PracticeCourse {
    std::vector<std::vector<std::vector<int>>> Chunks;
    PracticeCourse() {
        for (int chunk = 100; chunk <= 106; ++chunk) Chunks.push_back(ChunkRows(chunk));
    }
    int Code(int col, int row) const {
        if (col < 40) return row == 0 || row == 14 ? 9 : 0;
        const size_t chunk = size_t(col - 40) / 20;
        return chunk < Chunks.size() && !Chunks[chunk].empty() ? Chunks[chunk][size_t(row)][size_t(col - 40) % 20] : 0;
    }
    // The course x of the left edge of the first column of the chunk that stops a walker: a tile
    // that acts above the floor, or a floor that is not solid (a pit, a spring).
    int FirstObstacleX(int chunk) const {
        const int first = 40 + 20 * (chunk - 100);
        for (int col = first; col < first + 20; ++col) {
            const int floor = Code(col, 14);
            if (floor != 1 && floor != 8 && floor != 9) return 32 * col;
            for (int row = 0; row < 14; ++row)
                if (Code(col, row) != 0 && Code(col, row) != 7) return 32 * col;
        }
        return -1;
    }
};

// Width and height of a PNG, from its header; 0 x 0 when it cannot be read.
std::pair<int, int> PictureSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in) return {0, 0};
    auto at = [&](int i) { return int(header[i]) << 24 | int(header[i + 1]) << 16 | int(header[i + 2]) << 8 | int(header[i + 3]); };
    return {at(16), at(20)};
}

}  // namespace

// Each board stands before what it explains: a player stopped at the chunk's first obstacle has
// the whole board on the screen, and no tile is drawn over any board.
TEST(DataSet, PracticeBoardsAreReadBeforeTheObstaclesTheyExplain) {
    const PracticeCourse course;
    for (const auto& rows : course.Chunks) ASSERT_FALSE(rows.empty());
    // The view follows a runner 512 pixels into the screen; a character 30 pixels wide stopped by
    // a wall or at a pit's edge has its centre 16 pixels before it.
    constexpr int Follow = 512, StoppedBefore = 16, ScreenWidth = 640;
    struct Lesson {
        int Board;
        int Chunk;
    };
    for (const Lesson lesson : {Lesson{0, 100}, Lesson{1, 101}, Lesson{2, 102}, Lesson{4, 103}}) {
        const Blackboard& board = Blackboards[lesson.Board];
        char path[96];
        std::snprintf(path, sizeof path, "%s/Image/MainGame/black_board/black_board%d.png", HOSHI_LOOSE_DATA, lesson.Board);
        const auto [width, height] = PictureSize(path);
        ASSERT_GT(width, 0) << path;
        const int halfWidth = int(width * BlackboardScale) / 2;
        const int obstacle = course.FirstObstacleX(lesson.Chunk);
        const int view = obstacle - StoppedBefore - Follow;
        EXPECT_GE(board.CourseX - halfWidth - view, 0) << "board " << lesson.Board << " has left the screen at the obstacle of chunk " << lesson.Chunk;
        EXPECT_LE(board.CourseX + halfWidth - view, ScreenWidth) << "board " << lesson.Board << " is cut off at the obstacle of chunk " << lesson.Chunk;
    }
    for (int i = 0; i < 6; ++i) {
        const Blackboard& board = Blackboards[i];
        char path[96];
        std::snprintf(path, sizeof path, "%s/Image/MainGame/black_board/black_board%d.png", HOSHI_LOOSE_DATA, i == 5 ? 4 : i);
        const auto [width, height] = PictureSize(path);
        const int halfWidth = int(width * BlackboardScale) / 2, halfHeight = int(height * BlackboardScale) / 2;
        for (int col = (board.CourseX - halfWidth) / 32; col * 32 < board.CourseX + halfWidth; ++col)
            for (int row = (board.ScreenY - halfHeight) / 32; row * 32 < board.ScreenY + halfHeight; ++row)
                EXPECT_EQ(course.Code(col, row), 0) << "a tile covers board " << i << " at course column " << col << ", row " << row;
    }
}

TEST(DataSet, AtLeastTwelveChunksOfThePoolUseTheTopSevenRows) {
    int using_top = 0;
    for (int chunk = 0; chunk < 36; ++chunk) using_top += UsesTopRows(chunk) ? 1 : 0;
    EXPECT_GE(using_top, 12);
}
