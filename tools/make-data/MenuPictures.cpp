#include "NightLook.h"
#include "Pictures.h"

namespace {

using namespace Night;

const Rgba PlayerColours[4] = {MakeRgba(255, 90, 110), MakeRgba(80, 150, 255), MakeRgba(90, 210, 110),
                               MakeRgba(255, 200, 60)};

// A menu card: 180x72, a small picture of what the item opens on the left, its name beside. The
// card of the open screen is shown again as its heading at scale 1.5 around y 90, so it stays
// short enough to clear the screen below it.
Canvas MenuCard(PictureContext& ctx, const std::string& label, const std::string& hint,
                const std::vector<std::string>& figures, Rgba frame) {
    Canvas c(180, 72);
    Panel(c, 0, 0, 180, 72, MakeRgba(14, 16, 56, 235), frame);
    int x = 10;
    for (const auto& name : figures) {
        c.Draw(ctx.Characters.at(name).Standing().Mirrored(), x, 8, 2);
        x += figures.size() > 2 ? 16 : 26;
    }
    int textX = figures.empty() ? 90 : 90 + int(figures.size() > 1 ? 26 : 14);
    ctx.Text.DrawCentred(c, label, textX, 26, TextStyle{16, 1, Paper, MakeRgba(0, 0, 0, 0), MakeRgba(0, 0, 20)});
    ctx.Text.DrawCentred(c, hint, textX, 52, TextStyle{12, 1, MakeRgba(190, 190, 240)});
    return c;
}

void MenuItems(PictureContext& ctx) {
    ctx.Save(MenuCard(ctx, "ゲームスタート", "1〜2人であそぶ", {"Sayuri"}, Gold), "Image/ModeSelect/GameStart.png");
    // Item 1 opens the cooperation screen, item 2 the joypad screen: each card shows its screen.
    ctx.Save(MenuCard(ctx, "きょうりょく", "2〜4人でいっしょに", {"Sayuri", "Kenta", "Midori"}, Accent),
             "Image/ModeSelect/Config.png");
    Canvas pad = MenuCard(ctx, "ボタンせってい", "パッドとキーボード", {}, Cyan);
    // A small joypad drawing in place of the characters.
    pad.FillRect(14, 22, 44, 24, MakeRgba(200, 200, 220));
    pad.FillRect(10, 26, 52, 16, MakeRgba(200, 200, 220));
    pad.FillRect(20, 30, 10, 4, MakeRgba(50, 50, 70));
    pad.FillRect(23, 27, 4, 10, MakeRgba(50, 50, 70));
    pad.FillCircle(46, 30, 3, MakeRgba(255, 90, 110));
    pad.FillCircle(52, 36, 3, MakeRgba(80, 150, 255));
    ctx.Save(pad, "Image/ModeSelect/Option.png");
    Canvas challenge = MenuCard(ctx, "チャレンジ", "10のしれん", {}, MakeRgba(255, 150, 80));
    StarShape(challenge, 34, 37, 20, 8, Gold);
    ctx.Text.DrawCentred(challenge, "10", 34, 38, TextStyle{12, 1, MakeRgba(120, 60, 10)});
    ctx.Save(challenge, "Image/ModeSelect/Challenge.png");
}

// One- and two-player pictures: drawn at (320, 240) with the arrow at x 470 or 170 and the heading
// above, so they stay within 250 pixels of width and 170 of height.
void PlayerCount(PictureContext& ctx) {
    struct Option {
        const char* Path;
        const char* Label;
        std::vector<std::string> Pairs;
    };
    const Option options[2] = {{"Image/ModeSelect/NomalMode/hitori.png", "ひとりで", {"Sayuri", "Kenta"}},
                               {"Image/ModeSelect/NomalMode/hutari.png", "ふたりで", {"Sayuri", "Kenta", "Midori", "Daigo"}}};
    for (const auto& o : options) {
        Canvas c(240, 170);
        Panel(c, 0, 0, 240, 170, MakeRgba(14, 16, 56, 235), Gold);
        ctx.Text.DrawCentred(c, o.Label, 120, 24, TextStyle{16, 2, Gold, GoldDark});
        int n = int(o.Pairs.size());
        int step = n == 2 ? 70 : 50;
        int x = 120 - (n - 1) * step / 2 - CellW;
        for (int i = 0; i < n; ++i) {
            c.Draw(ctx.Characters.at(o.Pairs[i]).Standing().Mirrored(), x + i * step, 46, 2);
            if (i % 2 == 1) ctx.Text.DrawCentred(c, std::to_string(i / 2 + 1) + "P", x + i * step - step / 2 + CellW, 118,
                                                  TextStyle{16, 1, PlayerColours[i / 2]});
        }
        ctx.Text.DrawCentred(c, "Dキーで ふたりを こうたい", 120, 148, TextStyle{12, 1, MakeRgba(190, 190, 240)});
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
    ctx.Save(c, "Image/ModeSelect/Arrow.png");
}

// Player signs are drawn at a fifth of their size and a little more (scale 0.4), so they are made
// large and bold: 200x100 becomes 80x40.
void PlayerSigns(PictureContext& ctx) {
    for (int p = 0; p < 4; ++p) {
        Canvas c(200, 100);
        Panel(c, 0, 0, 200, 100, PlayerColours[p], MakeRgba(255, 255, 255));
        c.FillRect(6, 6, 188, 6, MakeRgba(255, 255, 255, 70));
        ctx.Text.DrawCentred(c, std::to_string(p + 1) + "P", 100, 52, TextStyle{16, 5, MakeRgba(255, 255, 255), MakeRgba(40, 20, 40)});
        std::string name = "player_sign" + std::to_string(p + 1) + "_big.png";
        ctx.Save(c, "Image/Config/player_sign/" + name);
        ctx.Save(c, "Image/ModeSelect/player_sign/" + name);
    }
}

// Cooperation pictures, drawn at scale 2 in columns 90 pixels apart: 44x72 with the name.
void CharacterPictures(PictureContext& ctx) {
    const char* names[5] = {"Sayuri", "Kenta", "Midori", "Daigo", "Rinne"};
    const char* shown[5] = {"サユリ", "ケンタ", "ミドリ", "ダイゴ", "リンネ"};
    for (int i = 0; i < 5; ++i) {
        Canvas c(44, 72);
        Panel(c, 0, 0, 44, 58, MakeRgba(20, 24, 70, 230), MakeRgba(160, 170, 240));
        c.Draw(ctx.Characters.at(names[i]).Standing().Mirrored(), 2, 1, 2);
        ctx.Text.DrawCentred(c, shown[i], 22, 65, TextStyle{12, 1, Paper, MakeRgba(10, 10, 30)});
        ctx.Save(c, "Image/ModeSelect/CooperationMode/char" + std::to_string(i + 1) + ".png");
    }
}

// Row labels of the binding tables: centred at x 80 in rows 25 pixels high, left of x 140.
void ConfigItems(PictureContext& ctx) {
    const char* rows[7] = {"ジャンプ", "スペシャル", "こうたい", "うえ", "した", "みぎ", "ひだり"};
    for (int r = 0; r < 7; ++r) {
        Canvas c(116, 22);
        Panel(c, 0, 0, 116, 22, MakeRgba(14, 16, 56, 230), MakeRgba(160, 170, 240));
        ctx.Text.DrawCentred(c, rows[r], 58, 11, TextStyle{16, 1, Paper});
        ctx.Save(c, "Image/Config/config_item/config_item" + std::to_string(r) + ".png");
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
