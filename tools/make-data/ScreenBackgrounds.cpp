#include "NightLook.h"
#include "Pictures.h"

#include <cmath>

namespace {

using namespace Night;

// A line of the characters standing on a hill, as the title and the clear pictures show them.
void CharacterLineUp(PictureContext& ctx, Canvas& c, const std::vector<std::string>& names, int centreX, int feetY,
                     int scale, int gap) {
    int total = int(names.size()) * CellW * scale + (int(names.size()) - 1) * gap;
    int x = centreX - total / 2;
    for (const auto& name : names) {
        const Canvas& s = ctx.Characters.at(name).Standing();
        // Facing right, towards the course.
        c.Draw(s.Mirrored(), x, feetY - CellH * scale, scale);
        x += CellW * scale + gap;
    }
}

Canvas StarryNight(uint32_t seed, int hillY) {
    Canvas c(640, 480);
    Sky(c);
    Stars(c, seed, 420, hillY);
    Hills(c, seed + 1, hillY, 26, HillFar);
    Hills(c, seed + 2, hillY + 40, 18, HillNear);
    return c;
}

void Title(PictureContext& ctx) {
    Canvas c = StarryNight(11, 340);
    Moon(c, 520, 90, 38);
    ShootingStar(c, 90, 70, 70);
    ShootingStar(c, 260, 40, 40);
    ShootingStar(c, 420, 150, 55);
    // Falling stars in gold above the title: the name of the game is "the night stars fall".
    Random rnd(5);
    for (int i = 0; i < 14; ++i) {
        double x = 40 + rnd.Below(560), y = 20 + rnd.Below(100);
        StarShape(c, x, y, 6 + rnd.Below(5), 3, Gold, rnd.Unit());
    }
    TextStyle big{24, 4, Gold, GoldDark, MakeRgba(10, 6, 30)};
    ctx.Text.DrawCentred(c, "ホシフルヨル", 320, 190, big);
    TextStyle sub{12, 2, Paper, MakeRgba(40, 30, 90), MakeRgba(0, 0, 0, 0)};
    ctx.Text.DrawCentred(c, "― 星の降る夜の大冒険 ―", 320, 262, sub);
    CharacterLineUp(ctx, c, {"Sayuri", "Kenta", "Midori", "Daigo"}, 320, 410, 2, 22);
    ctx.Save(c, "Image/Title/BackGround.png");

    Canvas prompt(640, 480);
    Panel(prompt, 170, 430, 300, 36, MakeRgba(10, 10, 40, 200), Gold);
    ctx.Text.DrawCentred(prompt, "ジャンプボタン（A）でスタート", 320, 448, TextStyle{16, 1, Paper});
    ctx.Save(prompt, "Image/Title/TitlePause.png");
}

// The mode select shows its background at a brightness of 30 out of 255, so this picture is
// drawn bright and busy enough to remain a faint starry backdrop.
void ModeSelect(PictureContext& ctx) {
    Canvas c(640, 480);
    Sky(c, MakeRgba(60, 70, 160), MakeRgba(120, 110, 220), MakeRgba(220, 160, 255));
    Stars(c, 21, 500, 480);
    Random rnd(22);
    for (int i = 0; i < 30; ++i) StarShape(c, rnd.Below(640), rnd.Below(480), 8 + rnd.Below(8), 4, StarWhite, rnd.Unit());
    Hills(c, 23, 420, 20, MakeRgba(90, 80, 200));
    ctx.Save(c, "Image/ModeSelect/BackGround.png");
}

void MainGame(PictureContext& ctx) {
    Canvas c(640, 480);
    Sky(c);
    Stars(c, 31, 380, 330);
    Moon(c, 110, 80, 30);
    ShootingStar(c, 360, 60, 50);
    Hills(c, 32, 330, 30, HillFar);
    // A distant town: lit windows on dark roofs, far behind the course.
    Random rnd(33);
    for (int x = 0; x < 640;) {
        int w = 20 + rnd.Below(30), h = 20 + rnd.Below(50);
        int top = 380 - h;
        c.FillRect(x, top, w, 480 - top, MakeRgba(22, 22, 56));
        for (int wy = top + 6; wy < 370; wy += 10)
            for (int wx = x + 4; wx < x + w - 4; wx += 8)
                if (rnd.Below(4) == 0) c.FillRect(wx, wy, 3, 4, MakeRgba(255, 210, 120, 200));
        x += w + rnd.Below(14);
    }
    Hills(c, 34, 420, 12, HillNear);
    ctx.Save(c, "Image/MainGame/BackGround.png");
}

void Score(PictureContext& ctx) {
    Canvas c = StarryNight(41, 440);
    Moon(c, 570, 60, 24);
    // A board behind the five rows of the table (rows at y 180 to 380, digits from x 250 to 390).
    Panel(c, 150, 150, 340, 260, MakeRgba(12, 12, 44, 210), MakeRgba(120, 130, 220));
    for (int i = 0; i < 5; ++i) {
        int y = 180 + 50 * i;
        c.FillRect(170, y + 20, 300, 1, MakeRgba(80, 90, 170));
        ctx.Text.DrawAt(c, std::to_string(i + 1) + "位", 420, y - 8, TextStyle{16, 1, Gold});
    }
    ctx.Text.DrawCentred(c, "ジャンプボタンでもどる", 320, 450, TextStyle{12, 1, MakeRgba(200, 200, 240)});
    ctx.Save(c, "Image/Score/BackGround.png");
}

void GameOver(PictureContext& ctx) {
    Canvas c(640, 480);
    Sky(c, MakeRgba(6, 4, 18), MakeRgba(30, 10, 40), MakeRgba(70, 20, 50));
    Stars(c, 51, 160, 300);
    Hills(c, 52, 360, 20, MakeRgba(20, 8, 28));
    // The stars have stopped falling: dim stars lie on the ground.
    Random rnd(53);
    for (int i = 0; i < 12; ++i)
        StarShape(c, 40 + rnd.Below(560), 380 + rnd.Below(80), 5 + rnd.Below(4), 2.5, MakeRgba(120, 100, 80), rnd.Unit());
    TextStyle big{24, 3, MakeRgba(220, 60, 90), MakeRgba(60, 0, 20), MakeRgba(0, 0, 0)};
    ctx.Text.DrawCentred(c, "ゲームオーバー", 320, 200, big);
    ctx.Text.DrawCentred(c, "夜明けは まだ遠い……", 320, 270, TextStyle{16, 1, MakeRgba(220, 200, 230)});
    ctx.Text.DrawCentred(c, "ジャンプボタンでつぎへ", 320, 440, TextStyle{12, 1, MakeRgba(180, 160, 200)});
    ctx.Save(c, "Image/GameOver/BackGround.png");
}

void GameClear(PictureContext& ctx) {
    Canvas c(640, 480);
    // Dawn after the nightmare: the sky brightens towards the horizon.
    Sky(c, MakeRgba(20, 30, 90), MakeRgba(120, 90, 170), MakeRgba(255, 180, 140));
    Stars(c, 61, 200, 200);
    Random rnd(62);
    for (int i = 0; i < 24; ++i) StarShape(c, rnd.Below(640), rnd.Below(260), 5 + rnd.Below(7), 3, Gold, rnd.Unit());
    Hills(c, 63, 380, 20, MakeRgba(60, 50, 110));
    TextStyle big{24, 3, Gold, GoldDark, MakeRgba(40, 20, 60)};
    ctx.Text.DrawCentred(c, "チャレンジクリア！", 320, 150, big);
    CharacterLineUp(ctx, c, {"Sayuri", "Kenta", "Midori", "Daigo"}, 320, 400, 3, 30);
    ctx.Text.DrawCentred(c, "ジャンプボタンでもどる", 320, 450, TextStyle{12, 1, Paper});
    ctx.Save(c, "Image/GameClear/BackGround.png");
}

void RinneClear(PictureContext& ctx) {
    Canvas c(640, 480);
    Sky(c, MakeRgba(30, 10, 60), MakeRgba(90, 50, 140), MakeRgba(200, 130, 210));
    Stars(c, 71, 500, 480);
    Moon(c, 320, 120, 60);
    Random rnd(72);
    for (int i = 0; i < 30; ++i) StarShape(c, rnd.Below(640), rnd.Below(300), 4 + rnd.Below(6), 2, MakeRgba(255, 230, 150), rnd.Unit());
    Hills(c, 73, 400, 16, MakeRgba(40, 20, 70));
    CharacterLineUp(ctx, c, {"Rinne"}, 320, 400, 5, 0);
    TextStyle big{24, 2, MakeRgba(255, 220, 250), MakeRgba(100, 40, 140), MakeRgba(20, 0, 30)};
    ctx.Text.DrawCentred(c, "リンネが なかまに なった！", 320, 60, big);
    ctx.Text.DrawCentred(c, "きょうりょくプレイで リンネを えらべるように なりました", 320, 432,
                         TextStyle{16, 1, Paper, MakeRgba(40, 10, 60)});
    ctx.Save(c, "Image/GameClear/Rinne.png");
}

}  // namespace

void MakeScreenBackgrounds(PictureContext& ctx) {
    Title(ctx);
    ModeSelect(ctx);
    MainGame(ctx);
    Score(ctx);
    GameOver(ctx);
    GameClear(ctx);
    RinneClear(ctx);
}
