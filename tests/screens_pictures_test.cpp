// The shipped pictures drawn by the kit where the screens show them: nothing covers the front card
// of the top menu at rest or a player sign of the cooperation screen with four players, pictures
// that meet on a screen keep apart, the cursor disc shows round every challenge icon, and the
// pictures shown below scale 1 lose no stroke in the kit's shrinking. In each language the screens
// differ only where their words are, and the lines the screens write fit where they are written.
#if !defined(HOSHI_LOOSE_DATA)
#error "tests/data.cmake names the data set for these tests"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/GameLanguage.h"
#include "app/SaveNoticeBanner.h"
#include "game/GameMode.h"
#include "game/GameState.h"
#include "game/S_MainGameClass.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "manifest/DataManifest.h"
#include "scenes/ConfigScreens.h"
#include "scenes/S_ModeSelectClass.h"
#include "scenes/S_TitleClass.h"
#include "game_support.h"

namespace {

using namespace game_test;

struct ScreenBox {
    int Left = 640, Top = 480, Right = 0, Bottom = 0;  // right and bottom exclusive
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

constexpr uint32_t Key = 0xFF00FF;

std::vector<uint32_t> DrawnAlone(int32_t image, int x, int y, double scale, int transparent = 1) {
    KitClearScreen();
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 0, 255), 1);
    KitDrawImageRotated(x, y, scale, 0.0, image, transparent, 0);
    return KitHeadlessReadScreen();
}

// Where the screen is not the background colour.
ScreenBox InkOn(const std::vector<uint32_t>& screen, uint32_t background) {
    ScreenBox box;
    for (int j = 0; j < 480; ++j)
        for (int i = 0; i < 640; ++i)
            if (ScreenColourAt(screen, i, j) != background) {
                box.Left = std::min(box.Left, i), box.Right = std::max(box.Right, i + 1);
                box.Top = std::min(box.Top, j), box.Bottom = std::max(box.Bottom, j + 1);
            }
    return box;
}

// Where a picture drawn at (x, y) and scale leaves visible pixels.
ScreenBox InkOnScreen(int32_t image, int x, int y, double scale) { return InkOn(DrawnAlone(image, x, y, scale), Key); }

int PixelsThatDiffer(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const ScreenBox& within) {
    int differ = 0;
    for (int j = within.Top; j < within.Bottom; ++j)
        for (int i = within.Left; i < within.Right; ++i) differ += ScreenColourAt(a, i, j) != ScreenColourAt(b, i, j);
    return differ;
}

// In each language: the English twins are held to the same checks as the Japanese pictures.
class ShippedPicturesTest : public GameTest, public ::testing::WithParamInterface<GameLanguage> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const std::string folder : {Data::PictureFolder, Data::EnglishOverlayFolder})
            std::filesystem::create_directory_symlink(std::string(HOSHI_LOOSE_DATA) + "/" + folder, Dir + "/" + folder);
        UseLanguage(GetParam());
        RestartHeadlessKit();
        Scene.Enter();
    }
    void TearDown() override {
        UseLanguage(GameLanguage::Japanese);
        RestartHeadlessKit();
        GameTest::TearDown();
    }
    std::vector<uint32_t> SceneScreen() {
        KitClearScreen();
        Scene.Draw();
        return KitHeadlessReadScreen();
    }
    S_ModeSelectClass Scene;
};

TEST_P(ShippedPicturesTest, NothingCoversTheFrontCardOfTheTopMenuAtRest) {
    for (int front = 0; front < 4; ++front) {
        SCOPED_TRACE(front);
        Scene.ModeState = StateTopMenu;
        Scene.MenuCursor = Scene.MenuPrev = front;
        const std::vector<uint32_t> menu = SceneScreen();
        // The same background with the front card alone.
        KitClearScreen();
        KitSetDrawBright(30, 30, 30);
        KitDrawImageRotated(320, 240, 1.0, 0.0, Scene.BackImage, 1, 0);
        KitSetDrawBright(255, 255, 255);
        KitDrawImageRotated(320, 240, 1.0, 0.0, Scene.MenuItemImages[front], 1, 0);
        const std::vector<uint32_t> alone = KitHeadlessReadScreen();
        const ScreenBox card = InkOnScreen(Scene.MenuItemImages[front], 320, 240, 1.0);
        ASSERT_FALSE(card.Empty());
        EXPECT_EQ(PixelsThatDiffer(menu, alone, card), 0);
    }
}

TEST_P(ShippedPicturesTest, FourChosenCharactersCoverNoPlayerSign) {
    Scene.ModeState = StateCooperation;
    const std::vector<uint32_t> nobody = SceneScreen();
    for (int p = 0; p < 4; ++p) Scene.CoopChoice[p] = p + 1;
    const std::vector<uint32_t> four = SceneScreen();
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const ScreenBox sign = InkOnScreen(Scene.PlayerSigns[p], 185 + 90 * p, 175, 0.4);
        ASSERT_FALSE(sign.Empty());
        EXPECT_EQ(PixelsThatDiffer(nobody, four, sign), 0);
        // The character is there, just below its sign.
        const ScreenBox below{sign.Left, sign.Bottom, sign.Right, sign.Bottom + 40};
        EXPECT_GT(PixelsThatDiffer(nobody, four, below), 0);
    }
}

TEST_P(ShippedPicturesTest, TheCursorDiscShowsRoundEveryChallengeIcon) {
    Scene.ModeState = StateChallenge;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        Scene.MenuCursor = k;
        const std::vector<uint32_t> screen = SceneScreen();
        const int cx = 150 + 85 * (k % 5), cy = 330 + 85 * (k / 5);
        // The disc has radius 21: a ring at least 4 pixels wide shows when the icon keeps within 17.
        int red = 0;
        for (int j = cy - 21; j <= cy + 21; ++j)
            for (int i = cx - 21; i <= cx + 21; ++i) red += ScreenColourAt(screen, i, j) == 0xFF0000;
        EXPECT_GT(red, 2 * 3.14159 * 19 * 4 * 0.9);
    }
}

struct Placed {
    std::string Path;
    int X, Y;
    double Scale;
};

// Pictures that one screen shows together, at the places the screens give them.
const std::pair<Placed, Placed> Neighbours[] = {
    {{Data::ScoreHeading, 320, 90, 1.0}, {Data::OnePlayerLabel, 320, 125, 0.8}},
    {{Data::ScoreHeading, 320, 90, 1.0}, {Data::TwoPlayerLabel, 320, 125, 0.8}},
    {{Data::ScoreHeading, 320, 90, 1.0}, {Data::SharedLabel, 320, 125, 0.82}},
    {{Data::GameStartCard, 320, 90, 1.5}, {Data::TwoPlayerCard, 320, 240, 1.0}},
    {{Data::ChallengeCard, 320, 90, 1.5}, {Data::ChallengeNames.PathAt(0), 320, 170, 1.0}},
    {{Data::ChallengeNames.PathAt(0), 320, 170, 1.0},
     {Data::ChallengeScripts.PathAt(0), 320, 245, 1.0}},
    {{Data::ChallengeScripts.PathAt(0), 320, 245, 1.0},
     {Data::ChallengeIcons.PathAt(0), 150, 330, 1.6}},
    {{Data::CooperationCard, 320, 90, 1.5}, {Data::ModeSelectPlayerSigns.PathAt(0), 185, 175, 0.4}},
    {{Data::ControlsCard, 320, 90, 1.5}, {Data::ConfigPlayerSigns.PathAt(0), 193, 175, 0.4}},
    {{Data::GameStartCard, 320, 240, 1.0}, {Data::CooperationCard, 160, 190, 0.9}},
    {{Data::GameStartCard, 320, 240, 1.0}, {Data::ChallengeCard, 480, 190, 0.9}},
};

TEST_P(ShippedPicturesTest, PicturesThatMeetOnAScreenKeepApart) {
    for (const auto& [a, b] : Neighbours) {
        SCOPED_TRACE(a.Path + " and " + b.Path);
        const ScreenBox inkA = InkOnScreen(KitLoadImage(a.Path.c_str(), 0), a.X, a.Y, a.Scale);
        const ScreenBox inkB = InkOnScreen(KitLoadImage(b.Path.c_str(), 0), b.X, b.Y, b.Scale);
        ASSERT_FALSE(inkA.Empty() || inkB.Empty());
        constexpr int Gap = 2;
        const bool apart = inkA.Right + Gap <= inkB.Left || inkB.Right + Gap <= inkA.Left ||
                           inkA.Bottom + Gap <= inkB.Top || inkB.Bottom + Gap <= inkA.Top;
        EXPECT_TRUE(apart) << "(" << inkA.Left << ", " << inkA.Top << ")-(" << inkA.Right << ", " << inkA.Bottom
                           << ") and (" << inkB.Left << ", " << inkB.Top << ")-(" << inkB.Right << ", " << inkB.Bottom
                           << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedPicturesTest,
                         ::testing::Values(GameLanguage::Japanese, GameLanguage::English));

// Screens drawn in each language, with the kit started anew for each so that no picture of the
// other language is remembered: the words of the pictures and the lines the screens write.
class BothLanguagesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const std::string folder : {Data::PictureFolder, Data::EnglishOverlayFolder, Data::ChunkFolder})
            std::filesystem::create_directory_symlink(std::string(HOSHI_LOOSE_DATA) + "/" + folder, Dir + "/" + folder);
    }
    void TearDown() override {
        UseLanguage(GameLanguage::Japanese);
        RestartHeadlessKit();
        GameTest::TearDown();
    }
    static void Speak(GameLanguage language) {
        UseLanguage(language);
        RestartHeadlessKit();
    }
    // The top menu at rest, and where its four cards lie.
    static std::vector<uint32_t> TopMenu(GameLanguage language, std::vector<ScreenBox>& cards) {
        Speak(language);
        S_ModeSelectClass menu;
        menu.Enter();
        KitClearScreen();
        menu.Draw();
        const std::vector<uint32_t> screen = KitHeadlessReadScreen();
        const Placed places[4] = {{"", 320, 240, 1.0}, {"", 160, 190, 0.9}, {"", 320, 140, 0.75}, {"", 480, 190, 0.9}};
        cards.clear();
        for (int k = 0; k < 4; ++k) cards.push_back(InkOnScreen(menu.MenuItemImages[k], places[k].X, places[k].Y, places[k].Scale));
        return screen;
    }
};

bool Inside(const ScreenBox& box, int x, int y) { return x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom; }

// Pixels that differ must lie in one of the places of words, and each place must show a change.
void ExpectDifferOnlyWhereWordsAre(const std::vector<uint32_t>& ja, const std::vector<uint32_t>& en,
                                   const std::vector<ScreenBox>& words) {
    int outside = 0;
    for (int j = 0; j < 480; ++j)
        for (int i = 0; i < 640; ++i) {
            if (ScreenColourAt(ja, i, j) == ScreenColourAt(en, i, j)) continue;
            bool inWords = false;
            for (const ScreenBox& box : words) inWords = inWords || Inside(box, i, j);
            outside += !inWords;
        }
    EXPECT_EQ(outside, 0) << "pixels that differ away from the words";
    for (const ScreenBox& box : words)
        EXPECT_GT(PixelsThatDiffer(ja, en, box), 50) << "(" << box.Left << ", " << box.Top << ") shows the same words";
}

// Where a line of the kit's font written at (x, y) touches the screen: black on white, which also
// shows the faint changes the blending leaves round each glyph.
ScreenBox InkOfLine(int x, int y, const char* line) {
    KitClearScreen();
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    KitDrawFormatString(x, y, KitGetColor(0, 0, 0), "%s", line);
    return InkOn(KitHeadlessReadScreen(), 0xFFFFFF);
}

// A screen as the player finds it in the language the kit was started in: drawn, with the places
// of its words added to `words`.
using WordedScreen = std::vector<uint32_t> (*)(std::vector<ScreenBox>& words);

std::vector<uint32_t> Drawn(SceneClass& scene) {
    KitClearScreen();
    scene.Draw();
    return KitHeadlessReadScreen();
}

std::vector<uint32_t> TitleScreen(std::vector<ScreenBox>& words) {
    S_TitleClass title;
    title.Enter();
    TitleBlink = 60;  // the prompt is showing
    // The subtitle and the prompt panel, as make-data places them; the name of the game stays.
    words.insert(words.end(), {{120, 248, 520, 278}, {170, 428, 470, 464}});
    words.push_back(InkOfLine(12, 10, Words().TitleOptionsHint));
    return Drawn(title);
}

// A sub-screen of the menu scene with the card of its menu item above it (scale 1.5 at y 90).
std::vector<uint32_t> MenuScreen(S_ModeSelectClass& menu, int32_t state, int32_t card, std::vector<ScreenBox>& words) {
    menu.ModeState = state;
    words.push_back(InkOnScreen(menu.MenuItemImages[card], 320, 90, 1.5));
    return Drawn(menu);
}

std::vector<uint32_t> NormalModeScreen(std::vector<ScreenBox>& words) {
    S_ModeSelectClass menu;
    menu.Enter();
    ArrowBlink = 0;
    words.push_back(InkOnScreen(menu.NormalImages[0], 320, 240, 1.0));
    words.push_back(InkOfLine(30, 350, Words().PlayerCountHint));
    return MenuScreen(menu, StateNormalMode, 0, words);
}

// The cooperation screen with the players' choices; the verdict line at y 350 says what they lack.
std::vector<uint32_t> CoopScreen(std::initializer_list<int32_t> choices, const char* verdict,
                                 std::vector<ScreenBox>& words) {
    S_ModeSelectClass menu;
    menu.Enter();
    int32_t p = 0;
    for (int32_t choice : choices) {
        menu.CoopChoice[p] = choice;
        words.push_back(InkOnScreen(menu.CharImages[choice - 1], 185 + 90 * p++, 255, 2.0));
    }
    words.push_back(InkOfLine(30, 350, verdict));
    words.push_back(InkOfLine(30, 380, Words().CoopHint));
    words.push_back(InkOfLine(30, 410, Words().CoopKeyboardNote));
    return MenuScreen(menu, StateCooperation, 1, words);
}

std::vector<uint32_t> CoopTooFewScreen(std::vector<ScreenBox>& words) {
    return CoopScreen({1}, Words().CoopTooFew, words);
}
std::vector<uint32_t> CoopSameScreen(std::vector<ScreenBox>& words) {
    return CoopScreen({2, 2}, Words().CoopSameCharacter, words);
}
std::vector<uint32_t> CoopReadyScreen(std::vector<ScreenBox>& words) {
    return CoopScreen({1, 2, 3}, Words().CoopReady, words);
}

// A binding screen: the row labels and the cells of the table, and the hints below it.
std::vector<uint32_t> ConfigScreen(int32_t state, int32_t rows, std::vector<ScreenBox>& words) {
    S_TitleClass title;  // loads the labels of the rows, as the game always passes the title first
    title.Enter();
    S_ModeSelectClass menu;
    menu.Enter();
    OpenConfigScreen(rows);
    for (int32_t r = 0; r < rows; ++r)
        words.push_back(InkOnScreen(InputState.ConfigItemImages[r], 80, 212 + 25 * r, 1.0));
    words.push_back({140, 199, 140 + 4 * 107, 199 + 25 * rows});
    words.push_back(InkOfLine(30, 420, Words().ConfigHint));
    return MenuScreen(menu, state, 2, words);
}

std::vector<uint32_t> PadConfigScreen(std::vector<ScreenBox>& words) {
    words.push_back(InkOfLine(30, 450, Words().KeyboardConfigHint));
    return ConfigScreen(StatePadConfig, PadConfigRows(), words);
}
// Player 3 has keys for jump alone: the rest of the column says it has none.
std::vector<uint32_t> KeyConfigScreen(std::vector<ScreenBox>& words) {
    return ConfigScreen(StateKeyConfig, KeyConfigRows(), words);
}

std::string ReadOut(int distance, int floor, double speed) {
    char line[128];
    std::snprintf(line, sizeof line, Words().ReadOut, distance, floor, speed);
    return line;
}

// A one-player run as it starts: the read-out at the top left is the only line.
std::vector<uint32_t> RunScreen(std::vector<ScreenBox>& words) {
    S_MainGameClass run;
    GameMode = 1;
    run.Enter();
    words.push_back(InkOfLine(20, 20, ReadOut(0, 0, 0.0).c_str()));
    const std::vector<uint32_t> screen = Drawn(run);
    run.Leave();
    ResetGameState();
    return screen;
}

TEST_F(BothLanguagesTest, ScreensDifferOnlyWhereTheirWordsAre) {
    const std::pair<const char*, WordedScreen> screens[] = {
        {"title", TitleScreen},
        {"normal mode", NormalModeScreen},
        {"cooperation, one player", CoopTooFewScreen},
        {"cooperation, the same character twice", CoopSameScreen},
        {"cooperation, ready", CoopReadyScreen},
        {"pad bindings", PadConfigScreen},
        {"key bindings", KeyConfigScreen},
        {"a run", RunScreen},
    };
    for (const auto& [name, screen] : screens) {
        SCOPED_TRACE(name);
        std::vector<ScreenBox> words;
        Speak(GameLanguage::Japanese);
        const std::vector<uint32_t> ja = screen(words);
        Speak(GameLanguage::English);
        const std::vector<uint32_t> en = screen(words);
        ExpectDifferOnlyWhereWordsAre(ja, en, words);
    }
}

// Every line the screens write, where they write it: x, y and the column it must end in.
struct WrittenLine {
    const char* ScreenWords::*Line;
    int X, Y, Right;
};
constexpr int LastCellLeft = int(3.2 * 107 + 140), LastCellRight = 140 + 4 * 107;
const WrittenLine Written[] = {
    {&ScreenWords::PlayerCountHint, 30, 350, 640},
    {&ScreenWords::CoopSameCharacter, 30, 350, 640},
    {&ScreenWords::CoopTooFew, 30, 350, 640},
    {&ScreenWords::CoopReady, 30, 350, 640},
    {&ScreenWords::CoopHint, 30, 380, 640},
    {&ScreenWords::KeyUnbound, LastCellLeft, 278, LastCellRight},
    {&ScreenWords::ConfigHint, 30, 420, 640},
    {&ScreenWords::KeyboardConfigHint, 30, 450, 640},
    {&ScreenWords::TopMenuHint, 30, 350, 640},
    {&ScreenWords::CoopKeyboardNote, 30, 410, 640},
    {&ScreenWords::TitleOptionsHint, 12, 10, 640},
    {&ScreenWords::PauseHint, 44, 50, 640},
    {&ScreenWords::OptionsHeading, 60, 112, 600},
    {&ScreenWords::OptionsHint, 60, 350, 600},  // inside the options panel
};

// The pause menu's items, each before the next one's cursor, and the options' row names, before
// the values at x 360.
struct WrittenItem {
    const char* const* Items;
    int Count;
    const int* Left;
    int Y;
    const int* Right;
};
constexpr int PauseLefts[] = {44, 196, 348, 500}, PauseRights[] = {176, 328, 480, 640};
constexpr int OptionLefts[] = {80, 80, 80, 80, 80}, OptionRights[] = {360, 360, 360, 360, 360};
constexpr int BannerLefts[] = {12, 12, 12, 12}, BannerRights[] = {640, 640, 640, 640};

// With a margin of 4 pixels to the edge of the screen or of the binding table's last cell, for
// the widest numbers each line can show.
TEST_F(BothLanguagesTest, EveryLineFitsWhereItIsWritten) {
    for (GameLanguage language : {GameLanguage::Japanese, GameLanguage::English}) {
        SCOPED_TRACE(language == GameLanguage::English ? "en" : "ja");
        Speak(language);
        std::vector<std::pair<std::string, WrittenLine>> lines;
        for (const WrittenLine& line : Written) lines.push_back({Words().*line.Line, line});
        char cell[64];
        std::snprintf(cell, sizeof cell, Words().PadButton, 10);
        lines.push_back({cell, {nullptr, LastCellLeft, 203, LastCellRight}});
        std::snprintf(cell, sizeof cell, Words().KeyButton, 256);
        lines.push_back({cell, {nullptr, LastCellLeft, 203, LastCellRight}});
        lines.push_back({ReadOut(99999, 999, 99.9), {nullptr, 20, 20, 640}});
        const WrittenItem items[] = {{Words().PauseItems, 4, PauseLefts, 18, PauseRights},
                                     {Words().OptionNames, 5, OptionLefts, 154, OptionRights},
                                     {Words().SaveHeadlines, 4, BannerLefts, SaveNoticeBanner::HeadlineY, BannerRights}};
        // The save notices' second line, with a path far too long for the band: it is cut to fit.
        const std::string longPath = "/home/プレイヤー/" + std::string(120, 'x') + "/hoshifuru/data/HitoriScore.kmr";
        for (SaveTrouble trouble : {SaveTrouble::NotSaved, SaveTrouble::ReadOnly, SaveTrouble::LeftAlone})
            lines.push_back({SaveNoticeBanner::Detail({trouble, longPath, "No space left on device"}),
                             {nullptr, SaveNoticeBanner::TextLeft, SaveNoticeBanner::DetailY, 640}});
        for (const WrittenItem& item : items)
            for (int i = 0; i < item.Count; ++i)
                lines.push_back({item.Items[i], {nullptr, item.Left[i], item.Y, item.Right[i]}});
        for (const auto& [text, place] : lines) {
            const ScreenBox ink = InkOfLine(place.X, place.Y, text.c_str());
            ASSERT_FALSE(ink.Empty()) << text;
            EXPECT_LE(ink.Right, place.Right - 4) << text;
            EXPECT_LE(ink.Bottom, place.Y + 20) << text;
        }
    }
}

// The printf conversions of a format, in order.
std::vector<std::string> Conversions(const char* format) {
    static const std::regex conversion("%[-+ #0-9.]*[hlLjzt]*[a-zA-Z%]");
    std::vector<std::string> found;
    const std::string text = format;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// Every line of the English screens is written in plain ASCII, so none is left in Japanese, and
// each format takes the numbers its Japanese one is given.
TEST(ScreenWords, EnglishLinesHoldNoJapaneseAndTakeTheSameNumbers) {
    const ScreenWords& ja = WordsIn(GameLanguage::Japanese);
    const ScreenWords& en = WordsIn(GameLanguage::English);
    std::vector<const char* ScreenWords::*> lines = {&ScreenWords::PadButton, &ScreenWords::KeyButton,
                                                     &ScreenWords::ReadOut, &ScreenWords::SaveReadOnly,
                                                     &ScreenWords::SaveLeftAlone, &ScreenWords::SaveFailed};
    for (const WrittenLine& line : Written) lines.push_back(line.Line);
    for (const char* ScreenWords::*line : lines) {
        for (const char* c = en.*line; *c; ++c) EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << en.*line;
        EXPECT_EQ(Conversions(en.*line), Conversions(ja.*line)) << en.*line;
    }
    for (const char* headline : en.SaveHeadlines)
        for (const char* c = headline; *c; ++c) EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << headline;
    EXPECT_EQ(Conversions(ja.ReadOut), (std::vector<std::string>{"%d", "%d", "%.1lf"}));
}

TEST_F(BothLanguagesTest, TopMenuDiffersOnlyOnTheCards) {
    std::vector<ScreenBox> cards, englishCards;
    const std::vector<uint32_t> ja = TopMenu(GameLanguage::Japanese, cards);
    const std::vector<uint32_t> en = TopMenu(GameLanguage::English, englishCards);
    for (size_t k = 0; k < cards.size(); ++k) {
        EXPECT_EQ(cards[k].Left, englishCards[k].Left);
        EXPECT_EQ(cards[k].Bottom, englishCards[k].Bottom);
    }
    // and on the hint line below them
    for (GameLanguage language : {GameLanguage::Japanese, GameLanguage::English})
        cards.push_back(InkOfLine(30, 350, WordsIn(language).TopMenuHint));
    ExpectDifferOnlyWhereWordsAre(ja, en, cards);
}

// The picture's pixels inside its box with runs of equal columns, then of equal rows, collapsed
// to one: what is left is every stroke and every gap, whatever their width.
std::vector<std::vector<uint32_t>> Strokes(const std::vector<uint32_t>& screen, const ScreenBox& box) {
    std::vector<std::vector<uint32_t>> columns;
    for (int i = box.Left; i < box.Right; ++i) {
        std::vector<uint32_t> column;
        for (int j = box.Top; j < box.Bottom; ++j) column.push_back(ScreenColourAt(screen, i, j));
        if (columns.empty() || columns.back() != column) columns.push_back(column);
    }
    std::vector<std::vector<uint32_t>> rows;
    for (int j = 0; j < box.Bottom - box.Top; ++j) {
        std::vector<uint32_t> row;
        for (const auto& column : columns) row.push_back(column[size_t(j)]);
        if (rows.empty() || rows.back() != row) rows.push_back(row);
    }
    return rows;
}

TEST_P(ShippedPicturesTest, PicturesShownSmallerKeepEveryStroke) {
    const std::vector<std::pair<std::string, double>> shown = {
        {Data::GameStartCard, 0.9},  {Data::GameStartCard, 0.75},
        {Data::CooperationCard, 0.9},     {Data::CooperationCard, 0.75},
        {Data::ControlsCard, 0.9},     {Data::ControlsCard, 0.75},
        {Data::ChallengeCard, 0.9},  {Data::ChallengeCard, 0.75},
        {Data::OnePlayerLabel, 0.8},          {Data::TwoPlayerLabel, 0.8},
        {Data::SharedLabel, 0.82},          {Data::Blackboards.PathAt(0), 0.8},
        {Data::Blackboards.PathAt(1), 0.8}, {Data::Blackboards.PathAt(2), 0.8},
        {Data::Blackboards.PathAt(3), 0.8}, {Data::Blackboards.PathAt(4), 0.8},
        {Data::ModeSelectPlayerSigns.PathAt(0), 0.4},
        {Data::ConfigPlayerSigns.PathAt(3), 0.4},
    };
    for (const auto& [path, scale] : shown) {
        SCOPED_TRACE(path + " at " + std::to_string(scale));
        const int32_t image = KitLoadImage(path.c_str(), 0);
        // Opaque, so that the picture's own colours are compared and not the blending of two paths.
        const std::vector<uint32_t> full = DrawnAlone(image, 320, 240, 1.0, 0);
        const std::vector<uint32_t> small = DrawnAlone(image, 320, 240, scale, 0);
        const ScreenBox fullBox = InkOnScreen(image, 320, 240, 1.0), smallBox = InkOnScreen(image, 320, 240, scale);
        ASSERT_FALSE(fullBox.Empty() || smallBox.Empty());
        EXPECT_TRUE(Strokes(full, fullBox) == Strokes(small, smallBox));
    }
}

}  // namespace
