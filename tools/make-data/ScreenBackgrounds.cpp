#include "NightLook.h"
#include "Pictures.h"

#include <cmath>

namespace {

using namespace Night;

// A line of the characters standing on a hill, as the title and the clear pictures show them.
void CharacterLineUp(PictureContext& ctx, Composition& c, const std::vector<std::string>& names, int centreX, int feetY,
                     int scale, int gap) {
    int total = int(names.size()) * CellW * scale + (int(names.size()) - 1) * gap;
    int x = centreX - total / 2;
    for (const auto& name : names) {
        const Canvas& s = ctx.Characters.at(name).Standing();
        // Facing right, towards the course.
        c.Figure(name, s.Mirrored(), x, feetY - CellH * scale, scale);
        x += CellW * scale + gap;
    }
}

// Full-screen pictures keep their text and figures 16 pixels from the edges.
const Box Screen{16, 16, 608, 448};

Canvas StarryNight(uint32_t seed, int hillY) {
    Canvas c(640, 480);
    Sky(c);
    Stars(c, seed, 420, hillY);
    Hills(c, seed + 1, hillY, 26, HillFar);
    Hills(c, seed + 2, hillY + 40, 18, HillNear);
    return c;
}

void Title(PictureContext& ctx) {
    const std::string path = Data::TitleBackground;
    Composition title(path, 640, 480, Screen);
    Canvas& c = title.Art();
    c = StarryNight(11, 340);
    Moon(c, 520, 90, 38);
    ShootingStar(c, 90, 70, 70);
    ShootingStar(c, 260, 40, 40);
    ShootingStar(c, 420, 150, 55);
    // Falling stars in gold above the title: the name of the game is "the night stars fall".
    Random rnd(5);
    for (int i = 0; i < 14; ++i) {
        double x = 40 + rnd.Below(560), y = 20 + rnd.Below(100);
        double turn = rnd.Unit(), outer = 6 + rnd.Below(5);
        StarShape(c, x, y, outer, 3, Gold, turn);
    }
    title.Text(ctx.Text, "title", "ホシフルヨル", Box{24, 140, 592, 100}, TextStyle{24, 4, Gold, GoldDark, MakeRgba(10, 6, 30)});
    title.Text(ctx.Text, "subtitle", ctx.Words("― 星の降る夜の大冒険 ―", "― A Night of Falling Stars ―"), Box{120, 248, 400, 30},
               TextStyle{12, 2, Paper, MakeRgba(40, 30, 90), MakeRgba(0, 0, 0, 0)});
    CharacterLineUp(ctx, title, {"Sayuri", "Kenta", "Midori", "Daigo"}, 320, 410, 2, 22);
    // The blinking prompt is a picture of its own, laid over this one in the same place.
    const Box promptPanel{170, 428, 300, 36};
    title.Reserve("prompt", promptPanel);
    ctx.Save(title, path);

    const std::string promptPath = Data::TitlePrompt;
    Composition prompt(promptPath, 640, 480, promptPanel);
    Panel(prompt.Art(), promptPanel.X, promptPanel.Y, promptPanel.W, promptPanel.H, MakeRgba(10, 10, 40, 200), Gold);
    prompt.Text(ctx.Text, "prompt", ctx.Words("ジャンプボタン（A）でスタート", "Press Jump (A) to start"), Box{176, 432, 288, 28}, TextStyle{16, 1, Paper});
    ctx.Save(prompt, promptPath);
}

// The mode select shows its background at a brightness of 30 out of 255, so this picture is
// drawn bright and busy enough to remain a faint starry backdrop.
void ModeSelect(PictureContext& ctx) {
    Canvas c(640, 480);
    Sky(c, MakeRgba(60, 70, 160), MakeRgba(120, 110, 220), MakeRgba(220, 160, 255));
    Stars(c, 21, 500, 480);
    Random rnd(22);
    for (int i = 0; i < 30; ++i) {
        double turn = rnd.Unit(), outer = 8 + rnd.Below(8), y = rnd.Below(480), x = rnd.Below(640);
        StarShape(c, x, y, outer, 4, StarWhite, turn);
    }
    Hills(c, 23, 420, 20, MakeRgba(90, 80, 200));
    ctx.Save(c, Data::ModeSelectBackground);
}

// The course covers the whole screen, and its blocks are near black (20, 20, 20) with a light
// blue frame, its unlit lamps dark too: so the lower half, where most of the course lies, is a
// misty mid-tone town against which dark tiles and dark-outlined characters stand out.
void MainGame(PictureContext& ctx) {
    Canvas c(640, 480);
    Sky(c, SkyTop, MakeRgba(40, 38, 104), MakeRgba(118, 96, 168));
    Stars(c, 31, 380, 300);
    Moon(c, 110, 80, 30);
    ShootingStar(c, 360, 60, 50);
    Hills(c, 32, 300, 30, MakeRgba(78, 68, 140));
    // A distant town: lit windows on roofs in the haze, far behind the course.
    Random rnd(33);
    for (int x = 0; x < 640;) {
        int w = 20 + rnd.Below(30), h = 30 + rnd.Below(60);
        int top = 370 - h;
        c.FillRect(x, top, w, 480 - top, MakeRgba(92, 80, 150));
        c.FillRect(x, top, w, 2, MakeRgba(124, 110, 182));
        for (int wy = top + 6; wy < 400; wy += 10)
            for (int wx = x + 4; wx < x + w - 4; wx += 8)
                if (rnd.Below(4) == 0) c.FillRect(wx, wy, 3, 4, MakeRgba(255, 220, 140));
        x += w + rnd.Below(14);
    }
    // Mist over the town thickens towards the ground.
    for (int y = 330; y < 480; ++y) c.FillRect(0, y, 640, 1, MakeRgba(150, 136, 200, uint8_t((y - 330) * 110 / 150)));
    Hills(c, 34, 440, 10, MakeRgba(120, 104, 176));
    ctx.Save(c, Data::PlayfieldBackground);
}

void Score(PictureContext& ctx) {
    const std::string path = Data::ScoreBackground;
    Composition score(path, 640, 480, Screen);
    Canvas& c = score.Art();
    c = StarryNight(41, 440);
    Moon(c, 570, 60, 24);
    // A board behind the five rows of the table; the game draws the marker (x 160..240) and the
    // digits (x 250..390) of each row over it.
    Panel(c, 150, 150, 340, 260, MakeRgba(12, 12, 44, 210), MakeRgba(120, 130, 220));
    for (int i = 0; i < 5; ++i) {
        int y = 180 + 50 * i;
        c.FillRect(170, y + 20, 300, 1, MakeRgba(80, 90, 170));
        score.Reserve("row " + std::to_string(i + 1), Box{160, y - 17, 231, 34});
        const char* english[5] = {"1st", "2nd", "3rd", "4th", "5th"};
        score.Text(ctx.Text, "rank", ctx.Words(std::to_string(i + 1) + "位", english[i]), Box{412, y - 12, 60, 24}, TextStyle{16, 1, Gold});
    }
    score.Text(ctx.Text, "hint", ctx.Words("ジャンプボタンでもどる", "Press Jump to go back"), Box{170, 438, 300, 24}, TextStyle{12, 1, MakeRgba(200, 200, 240)});
    ctx.Save(score, path);
}

// Game over and game clear share their big gold lettering with the title.
const TextStyle BigGold{20, 3, Gold, GoldDark, MakeRgba(10, 6, 30)};

void GameOver(PictureContext& ctx) {
    const std::string path = Data::GameOverBackground;
    Composition over(path, 640, 480, Screen);
    Canvas& c = over.Art();
    Sky(c, MakeRgba(6, 4, 18), MakeRgba(30, 10, 40), MakeRgba(70, 20, 50));
    Stars(c, 51, 160, 300);
    Hills(c, 52, 360, 20, MakeRgba(20, 8, 28));
    // The stars have stopped falling: dim stars lie on the ground.
    Random rnd(53);
    for (int i = 0; i < 12; ++i) {
        double turn = rnd.Unit(), outer = 5 + rnd.Below(4), y = 380 + rnd.Below(80), x = 40 + rnd.Below(560);
        StarShape(c, x, y, outer, 2.5, MakeRgba(120, 100, 80), turn);
    }
    over.Text(ctx.Text, "title", ctx.Words("ゲームオーバー", "Game Over"), Box{40, 160, 560, 80}, BigGold);
    over.Text(ctx.Text, "line", ctx.Words("夜明けは まだ遠い……", "Dawn is still far away..."), Box{120, 256, 400, 28}, TextStyle{16, 1, MakeRgba(220, 200, 230)});
    over.Text(ctx.Text, "hint", ctx.Words("ジャンプボタンでつぎへ", "Press Jump to continue"), Box{170, 428, 300, 24}, TextStyle{12, 1, MakeRgba(180, 160, 200)});
    ctx.Save(over, path);
}

void GameClear(PictureContext& ctx) {
    const std::string path = Data::GameClearBackground;
    Composition clear(path, 640, 480, Screen);
    Canvas& c = clear.Art();
    // Dawn after the nightmare: the sky brightens towards the horizon.
    Sky(c, MakeRgba(20, 30, 90), MakeRgba(120, 90, 170), MakeRgba(255, 180, 140));
    Stars(c, 61, 200, 200);
    Random rnd(62);
    for (int i = 0; i < 24; ++i) {
        double turn = rnd.Unit(), outer = 5 + rnd.Below(7), y = rnd.Below(260), x = rnd.Below(640);
        StarShape(c, x, y, outer, 3, Gold, turn);
    }
    Hills(c, 63, 380, 20, MakeRgba(60, 50, 110));
    clear.Text(ctx.Text, "title", ctx.Words("チャレンジクリア！", "Challenge Cleared!"), Box{32, 110, 576, 80}, BigGold);
    CharacterLineUp(ctx, clear, {"Sayuri", "Kenta", "Midori", "Daigo"}, 320, 400, 3, 30);
    clear.Text(ctx.Text, "hint", ctx.Words("ジャンプボタンでもどる", "Press Jump to go back"), Box{170, 432, 300, 28}, TextStyle{12, 1, Paper, MakeRgba(60, 40, 90)});
    ctx.Save(clear, path);
}

void RinneClear(PictureContext& ctx) {
    const std::string path = Data::RinneClearBackground;
    Composition rinne(path, 640, 480, Screen);
    Canvas& c = rinne.Art();
    Sky(c, MakeRgba(30, 10, 60), MakeRgba(90, 50, 140), MakeRgba(200, 130, 210));
    Stars(c, 71, 500, 480);
    Moon(c, 320, 150, 60);
    Random rnd(72);
    for (int i = 0; i < 30; ++i) {
        double turn = rnd.Unit(), outer = 4 + rnd.Below(6), y = rnd.Below(300), x = rnd.Below(640);
        StarShape(c, x, y, outer, 2, MakeRgba(255, 230, 150), turn);
    }
    Hills(c, 73, 400, 16, MakeRgba(40, 20, 70));
    CharacterLineUp(ctx, rinne, {"Rinne"}, 320, 400, 5, 0);
    rinne.Text(ctx.Text, "title", ctx.Words("リンネが なかまに なった！", "Rinne joined the team!"), Box{40, 24, 560, 64},
               TextStyle{20, 2, MakeRgba(255, 220, 250), MakeRgba(100, 40, 140), MakeRgba(20, 0, 30)});
    rinne.Text(ctx.Text, "line", ctx.Words("きょうりょくプレイで リンネを えらべるように なりました", "Now you can pick Rinne in co-op!"), Box{40, 416, 560, 32},
               TextStyle{16, 1, Paper, MakeRgba(40, 10, 60)});
    ctx.Save(rinne, path);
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
