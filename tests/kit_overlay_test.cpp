// The language overlay of the kit's file layer: a picture is taken from Image-en/ (loose or packed)
// when it is there and whole, else from Image/, so a partial or broken translation shows Japanese;
// an overlay chosen while the kit runs reaches the pictures already loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestKit.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "kit/KitHeadless.h"
#include "kit/files/DataStream.h"
#include "game_support.h"
#include "tools/datapack/ArchiveWriter.h"

namespace {

namespace fs = std::filesystem;
using game_test::ScreenColourAt;
using game_test::WritePng;

constexpr uint32_t Japanese = 0xCC2020, English = 0x2020CC;

void Solid(const std::string& path, uint32_t colour) {
    WritePng(path, 8, 8, [colour](int, int) { return colour; });
}

// The colour a picture shows on the screen, or 0 when it did not load.
uint32_t Shown(const char* path) {
    const int image = KitLoadImage(path, 0);
    if (image == -1) return 0;
    KitClearScreen();
    KitDrawImageRotated(320, 240, 1.0, 0.0, image, 0, 0);
    return ScreenColourAt(KitHeadlessReadScreen(), 320, 240);
}

class LanguageOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeTempDir("kit-overlay");
        WorkingDir = std::make_unique<ScopedWorkingDir>(Dir);
        Solid("Image/both.png", Japanese);
        Solid("Image-en/both.png", English);
        Solid("Image/only-japanese.png", Japanese);
        Solid("Image/broken.png", Japanese);
        std::ofstream("Image-en/broken.png") << "\x89PNG but nothing after";
        std::ofstream("Image/words.txt") << "1\n";
        std::ofstream("Image-en/words.txt") << "2\n";
    }
    void TearDown() override {
        // Pictures loaded through the overlay must not be remembered by the tests after this one.
        KitSetLanguageOverlay(nullptr);
        kit::SetArchiveKey(nullptr);
        RestartHeadlessKit();
        WorkingDir.reset();
        fs::remove_all(Dir);
    }
    static void Start(const char* overlay) {
        KitSetLanguageOverlay(overlay);
        RestartHeadlessKit();
    }
    std::string Dir;
    std::unique_ptr<ScopedWorkingDir> WorkingDir;
};

int FirstNumber(const char* path) {
    const int file = KitFileOpen(path, 0);
    int value = -1;
    KitFileScan(file, "%d", &value);
    KitFileClose(file);
    return value;
}

}  // namespace

TEST_F(LanguageOverlayTest, OverlayFirstThenTheJapanesePictureWhenMissingOrBroken) {
    Start("Image-en");
    EXPECT_EQ(Shown("Image/both.png"), English);
    EXPECT_EQ(Shown("Image/only-japanese.png"), Japanese);
    EXPECT_EQ(Shown("Image/broken.png"), Japanese);
    EXPECT_EQ(Shown("Image/nowhere.png"), 0u);
    EXPECT_EQ(FirstNumber("Image/words.txt"), 2) << "text files go through the overlay too";
}

TEST_F(LanguageOverlayTest, WithoutAnOverlayEveryPictureIsJapanese) {
    Start(nullptr);
    EXPECT_EQ(Shown("Image/both.png"), Japanese);
    EXPECT_EQ(FirstNumber("Image/words.txt"), 1);
    // A name that overlays nothing is refused and leaves no overlay.
    EXPECT_EQ(KitSetLanguageOverlay("english"), -1);
    RestartHeadlessKit();
    EXPECT_EQ(Shown("Image/both.png"), Japanese);
}

TEST_F(LanguageOverlayTest, PackedOverlayOverPackedPictures) {
    const datapack::PackOptions packed{.Key = std::string("hoshi2026")};
    ASSERT_EQ(datapack::PackFolder("Image", "Image.DXA", packed), "");
    ASSERT_EQ(datapack::PackFolder("Image-en", "Image-en.DXA", packed), "");
    fs::remove_all("Image");
    fs::remove_all("Image-en");
    kit::SetArchiveKey("hoshi2026");
    Start("Image-en");
    EXPECT_EQ(Shown("Image/both.png"), English);
    EXPECT_EQ(Shown("Image/only-japanese.png"), Japanese);
    EXPECT_EQ(Shown("Image/broken.png"), Japanese);
}

// A prefetched picture loads as it would have without the prefetch: the same handles in the same
// order, the overlay first, Japanese for a missing or broken translation, -1 for none at all; and
// a prefetch read for another language is not taken.
TEST_F(LanguageOverlayTest, PrefetchedPicturesAnswerAsLoadsWithoutPrefetch) {
    const std::vector<const char*> paths{"Image/both.png", "Image/only-japanese.png", "Image/broken.png",
                                         "Image/nowhere.png"};
    const std::vector<uint32_t> expected{English, Japanese, Japanese, 0u};
    const auto loadAll = [&paths](bool prefetch) {
        Start("Image-en");
        if (prefetch) {
            KitPrefetchImages({paths.rbegin(), paths.rend() - 1});
            KitPrefetchImages({paths.front()});
        }
        std::vector<int> handles;
        for (const char* path : paths) handles.push_back(KitLoadImage(path, 0));
        return handles;
    };
    const std::vector<int> plain = loadAll(false);
    EXPECT_EQ(loadAll(true), plain);
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(Shown(paths[i]), expected[i]) << paths[i];

    Start(nullptr);
    KitPrefetchImages({"Image/both.png"});
    ASSERT_EQ(KitSetLanguageOverlay("Image-en"), 0);
    EXPECT_EQ(Shown("Image/both.png"), English);
}

// The options screen changes the language while the game runs: the handles the scenes hold show
// the other language at once, a picture of another size in full, and back again.
TEST_F(LanguageOverlayTest, AnOverlayChosenWhileTheKitRunsShowsUnderTheHandlesHeld) {
    WritePng("Image/wide.png", 8, 8, [](int, int) { return Japanese; });
    WritePng("Image-en/wide.png", 16, 8, [](int, int) { return English; });
    const auto shownAt = [](int image, int x) {
        KitClearScreen();
        KitDrawImageRotated(320, 240, 1.0, 0.0, image, 0, 0);
        return ScreenColourAt(KitHeadlessReadScreen(), x, 240);
    };
    Start(nullptr);
    const int both = KitLoadImage("Image/both.png", 0), wide = KitLoadImage("Image/wide.png", 0);
    ASSERT_EQ(KitSetLanguageOverlay("Image-en"), 0);
    EXPECT_EQ(KitLoadImage("Image/both.png", 0), both);
    EXPECT_EQ(shownAt(both, 320), English);
    EXPECT_EQ(shownAt(wide, 326), English) << "the wider English picture is drawn whole";
    EXPECT_EQ(Shown("Image/only-japanese.png"), Japanese);
    ASSERT_EQ(KitSetLanguageOverlay(nullptr), 0);
    EXPECT_EQ(shownAt(both, 320), Japanese);
    EXPECT_EQ(shownAt(wide, 320), Japanese);
    EXPECT_EQ(shownAt(wide, 326), 0u) << "and narrow again";
}
