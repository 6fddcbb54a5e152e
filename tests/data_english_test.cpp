// The English edition of the shipped data set: every picture with words has an English twin of
// the same size in Image-en/, and the pictures without words are shared, not copied.
#if !defined(HOSHI_LOOSE_DATA)
#error "tests/data.cmake names the data set for these tests"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "TestKit.h"
#include "manifest/DataManifest.h"

namespace {

namespace fs = std::filesystem;

// Pictures that carry no words (numbers and player marks read the same in English).
bool Shared(const std::string& path) {
    for (const char* prefix : {"MainGame/BackGround", "MainGame/Chip/", "MainGame/Character/", "MainGame/Effect/",
                               "MainGame/pipo-fog", "MainGame/Dark", "ModeSelect/BackGround", "ModeSelect/Arrow",
                               "ModeSelect/player_sign/", "Config/player_sign/", "ModeSelect/ChallengeMode/Number/",
                               "Score/suuji"})
        if (path.rfind(prefix, 0) == 0) return true;
    return false;
}

std::set<std::string> Pictures(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) found.insert(fs::relative(entry.path(), folder).generic_string());
    return found;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(EnglishEdition, EveryPictureWithWordsHasATwinOfItsSizeAndNoOtherIsCopied) {
    const fs::path japanese = fs::path(HOSHI_LOOSE_DATA) / Data::PictureFolder;
    const fs::path english = fs::path(HOSHI_LOOSE_DATA) / Data::EnglishOverlayFolder;
    const std::set<std::string> twins = Pictures(english);
    int withWords = 0;
    for (const std::string& path : Pictures(japanese)) {
        SCOPED_TRACE(path);
        if (Shared(path)) {
            EXPECT_EQ(twins.count(path), 0u) << "a picture without words is copied";
            continue;
        }
        ++withWords;
        ASSERT_EQ(twins.count(path), 1u) << "no English twin";
        const std::string ja = Bytes(japanese / path), en = Bytes(english / path);
        EXPECT_EQ(PngSize(japanese / path), PngSize(english / path));
        EXPECT_NE(ja, en);
    }
    for (const std::string& path : twins) EXPECT_TRUE(fs::exists(japanese / path)) << path << " twins nothing";
    EXPECT_GT(withWords, 0);
}
