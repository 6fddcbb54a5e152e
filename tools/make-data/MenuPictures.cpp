#include "NightLook.h"
#include "Pictures.h"

#include <string>

namespace {

using namespace Night;

const Rgba PlayerColours[4] = {MakeRgba(255, 90, 110), MakeRgba(80, 150, 255), MakeRgba(90, 210, 110),
                               MakeRgba(255, 200, 60)};
const Rgba Hint = MakeRgba(190, 190, 240);

Canvas Enlarged(const Canvas& small, int factor) {
    Canvas big(small.Width() * factor, small.Height() * factor);
    big.Draw(small, 0, 0, factor);
    return big;
}

// A menu card. The top menu shows it at 1.0 in front, 0.9 at the sides and 0.75 behind, and the
// screen it opens shows it at 1.5 as its heading. So it is drawn on a grid of 2x2 pixels: at any
// of those scales the kit's sampling keeps every stroke and every gap of the text. 166 wide, so
// the side cards, drawn after the front one, keep a pixel of background between them and it; 72
// high, so the heading clears the screen below it.
void MenuCard(PictureContext& ctx, const std::string& path, const std::string& label, const std::string& hint,
              Rgba frame) {
    constexpr int W = 83, H = 36;  // on the 2x2 grid
    Composition c(path, W, H, Box{2, 2, W - 4, H - 4});
    Panel(c.Art(), 0, 0, W, H, MakeRgba(14, 16, 56, 240), frame);
    c.Art().FillRect(3, 3, W - 6, 1, MixRgba(frame, MakeRgba(14, 16, 56), 0.6));
    c.Text(ctx.Text, "label", label, Box{2, 4, W - 4, 13},
           TextStyle{11, 1, Paper, MakeRgba(0, 0, 0, 0), MakeRgba(0, 0, 20), true});
    c.Text(ctx.Text, "hint", hint, Box{2, 19, W - 4, 14},
           TextStyle{11, 1, MixRgba(frame, Paper, 0.45), MakeRgba(0, 0, 0, 0), MakeRgba(0, 0, 0, 0), true});
    ctx.Save(c, path, Enlarged(c.Result(), 2));
}

void MenuItems(PictureContext& ctx) {
    MenuCard(ctx, Data::GameStartCard, ctx.Words("ゲームスタート", "Start"),
             ctx.Words("1〜2人であそぶ", "1–2 players"), Gold);
    // Item 1 opens the cooperation screen, item 2 the joypad screen: each card names its screen.
    MenuCard(ctx, Data::CooperationCard, ctx.Words("きょうりょく", "Co-op"), ctx.Words("2〜4人であそぶ", "2–4 players"),
             Accent);
    MenuCard(ctx, Data::ControlsCard, ctx.Words("ボタンせってい", "Controls"), ctx.Words("パッドとキー", "Pads & keys"),
             Cyan);
    const std::string challenges = std::to_string(Data::ChallengeCount);
    MenuCard(ctx, Data::ChallengeCard, ctx.Words("チャレンジ", "Challenges"),
             ctx.Words(challenges + "のしれん", challenges + " trials"), MakeRgba(255, 150, 80));
}

// One- and two-player pictures: drawn at (320, 240) with the arrow at x 470 or 170 and the heading
// above, so they stay within 240 pixels of width and 170 of height.
void PlayerCount(PictureContext& ctx) {
    struct Option {
        const char* Path;
        std::string Label;
        std::vector<std::string> Pairs;
        std::string Swap;  // how each player swaps, with the default keys
    };
    const Option options[2] = {
        {Data::OnePlayerCard, ctx.Words("ひとりで", "1 Player"), {"Sayuri", "Kenta"},
         ctx.Words("Dキーで ふたりを こうたい", "Press D to swap your pair")},
        {Data::TwoPlayerCard, ctx.Words("ふたりで", "2 Players"), {"Sayuri", "Kenta", "Midori", "Daigo"},
         ctx.Words("こうたい  1P：Dキー  2P：＼キー", "Swap   1P: D key   2P: backslash")}};
    for (const auto& o : options) {
        Composition c(o.Path, 240, 170, Box{4, 4, 232, 162});
        Panel(c.Art(), 0, 0, 240, 170, MakeRgba(14, 16, 56, 235), Gold);
        c.Text(ctx.Text, "title", o.Label, Box{20, 8, 200, 34}, TextStyle{16, 2, Gold, GoldDark});
        int n = int(o.Pairs.size());
        int step = n == 2 ? 70 : 50;
        int x = 120 - (n - 1) * step / 2 - CellW;
        for (int i = 0; i < n; ++i) {
            c.Figure(o.Pairs[i], ctx.Characters.at(o.Pairs[i]).Standing().Mirrored(), x + i * step, 46, 2);
            if (i % 2 == 1) {
                int centre = x + i * step - step / 2 + CellW;
                c.Text(ctx.Text, "player", std::to_string(i / 2 + 1) + "P", Box{centre - 20, 108, 40, 18},
                       TextStyle{16, 1, PlayerColours[i / 2]});
            }
        }
        c.Text(ctx.Text, "swap", o.Swap, Box{8, 136, 224, 22}, TextStyle{12, 1, Hint});
        ctx.Save(c, o.Path);
    }
}

void Arrow(PictureContext& ctx) {
    // Drawn at scale 2: 24x24 becomes 48x48. Points right; the game mirrors it for the left.
    Canvas c(24, 24);
    c.FillTriangle(6, 2, 22, 12, 6, 22, GoldDark);
    c.FillTriangle(6, 5, 19, 12, 6, 19, Gold);
    c.FillRect(1, 9, 6, 6, Gold);
    c.FillRect(7, 8, 3, 3, MakeRgba(255, 250, 200));
    ctx.Save(c, Data::MenuArrow);
}

// Player signs are shown at scale 0.4 only (cooperation and binding screens): drawn on that
// 80x40 screen grid and spread to 200x100.
void PlayerSigns(PictureContext& ctx) {
    constexpr int W = 200, H = 100;
    const int w = ScreenSizeAt(W, 0.4), h = ScreenSizeAt(H, 0.4);
    for (int p = 0; p < Data::ModeSelectPlayerSigns.Count; ++p) {
        Composition c(Data::ModeSelectPlayerSigns.PathAt(p), w, h, Box{2, 2, w - 4, h - 4});
        Panel(c.Art(), 0, 0, w, h, PlayerColours[p], MakeRgba(255, 255, 255));
        c.Art().FillRect(3, 3, w - 6, 2, MakeRgba(255, 255, 255, 80));
        c.Text(ctx.Text, "player", std::to_string(p + 1) + "P", Box{4, 4, w - 8, h - 8},
               TextStyle{16, 2, MakeRgba(255, 255, 255), MakeRgba(40, 20, 40)});
        ctx.SaveSpread(c, Data::ConfigPlayerSigns.PathAt(p), W, H);
        ctx.SaveSpread(c, Data::ModeSelectPlayerSigns.PathAt(p), W, H);
    }
}

// Cooperation pictures, drawn at scale 2 centred at y 255 in columns 90 pixels apart, under the
// player signs that reach down to y 194: the top 16 rows stay empty so the picture starts at
// y 197 on the screen, and it ends at y 345, above the message line at y 350.
void CharacterPictures(PictureContext& ctx) {
    // Picture i + 1 shows character sheet i.
    const char* shown[5] = {"サユリ", "ケンタ", "ミドリ", "ダイゴ", "リンネ"};
    static_assert(std::size(Data::Characters) == 5 && Data::CooperationCharacters.Count == 5);
    constexpr int W = 44, H = 90, Top = 16;
    for (int i = 0; i < 5; ++i) {
        const char* name = Data::Characters[i].Name;
        std::string path = Data::CooperationCharacters.PathAt(i);
        Composition c(path, W, H, Box{0, Top, W, H - Top});
        Panel(c.Art(), 0, Top, W, 60, MakeRgba(20, 24, 70, 230), MakeRgba(160, 170, 240));
        c.Figure(name, ctx.Characters.at(name).Standing().Mirrored(), 2, Top + 2, 2);
        c.Text(ctx.Text, "name", ctx.Words(shown[i], name), Box{0, Top + 61, W, H - Top - 61}, TextStyle{12, 1, Paper, MakeRgba(10, 10, 30)});
        ctx.Save(c, path);
    }
}

// Row labels of the binding tables: centred at x 80 in rows 25 pixels high, left of x 140.
void ConfigItems(PictureContext& ctx) {
    const char* rows[7] = {"ジャンプ", "スペシャル", "こうたい", "うえ", "した", "みぎ", "ひだり"};
    const char* english[7] = {"Jump", "Special", "Swap", "Up", "Down", "Right", "Left"};
    for (int r = 0; r < 7; ++r) {
        std::string path = Data::ConfigItems.PathAt(r);
        Composition c(path, 116, 22, Box{2, 2, 112, 18});
        Panel(c.Art(), 0, 0, 116, 22, MakeRgba(14, 16, 56, 230), MakeRgba(160, 170, 240));
        c.Text(ctx.Text, "row", ctx.Words(rows[r], english[r]), Box{4, 2, 108, 18}, TextStyle{16, 1, Paper});
        ctx.Save(c, path);
    }
}

}  // namespace

void MakeMenuPictures(PictureContext& ctx) {
    MenuItems(ctx);
    PlayerCount(ctx);
    Arrow(ctx);
    PlayerSigns(ctx);
    CharacterPictures(ctx);
    ConfigItems(ctx);
}
