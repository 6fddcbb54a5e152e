#include "NightLook.h"
#include "Pictures.h"

namespace {

using namespace Night;

struct Challenge {
    const char* Name;
    const char* Line1;
    const char* Line2;
    const char* Figure;  // character on the icon; empty for a symbol
    Rgba Colour;
};

// What each challenge sets up in the main game, in the players' words.
const Challenge Challenges[10] = {
    {"れんしゅうステージ", "黒板を読みながら操作をおぼえよう。", "スクロールなし・6画面先がゴール。", "", MakeRgba(90, 170, 120)},
    {"じゅんばんコース", "ステージが番号の順にならぶ。", "だんだんむずかしく・10画面先がゴール。", "", MakeRgba(90, 150, 230)},
    {"10がめんチャレンジ", "いつものランダムコースで", "10画面先のゴールを目指せ！", "", MakeRgba(230, 180, 60)},
    {"サユリひとりたび", "サユリだけで進む（交代なし）。", "ブロックを斬る場所は出ない・10画面。", "Sayuri", MakeRgba(240, 120, 170)},
    {"ケンタひとりたび", "ケンタだけで進む（交代なし）。", "ランプと浮遊の場所は出ない・10画面。", "Kenta", MakeRgba(70, 110, 220)},
    {"20がめんチャレンジ", "ゴールは20画面先。", "長い夜を走りぬけろ！", "", MakeRgba(200, 110, 230)},
    {"ハイスピード", "スクロールがずっと速さ2.5。", "立ち止まるひまはない・10画面。", "", MakeRgba(240, 90, 70)},
    {"モノクロのよる", "白い画面に黒いブロック。", "ミドリとダイゴで20画面先へ。", "Midori", MakeRgba(200, 200, 200)},
    {"しのびの森", "リンネで25画面先へ。", "二段ジャンプと斬撃を使いこなせ。", "Rinne", MakeRgba(120, 80, 190)},
    {"ふうせんなし", "サユリひとり、ふうせんも使えない。", "浮遊が必要な場所は出ない・10画面。", "Sayuri", MakeRgba(120, 200, 230)},
};

// Icons are drawn at scale 1.6 over a red disc of radius 21 marking the cursor, so the badge
// keeps inside a radius of 12 (19 on screen) and leaves a red ring visible around it.
Canvas Icon(PictureContext& ctx, int k) {
    const Challenge& ch = Challenges[k];
    Canvas c(32, 32);
    c.FillCircle(16, 16, 12, MakeRgba(20, 20, 50));
    c.FillCircle(16, 16, 11, ch.Colour);
    c.FillCircle(16, 16, 9, MixRgba(ch.Colour, MakeRgba(20, 20, 50), 0.45));
    if (*ch.Figure) {
        Canvas face(CellW, 14);
        face.Draw(ctx.Characters.at(ch.Figure).Standing().Mirrored(), 0, 0);
        c.Draw(face, 6, 6);
    } else {
        StarShape(c, 16, 15, 8, 3.5, MixRgba(ch.Colour, MakeRgba(255, 255, 255), 0.6));
    }
    Canvas number = ctx.Text.Render(std::to_string(k + 1), TextStyle{12, 1, MakeRgba(255, 255, 255), MakeRgba(20, 20, 50)});
    c.Draw(number, 16 - number.Width() / 2, 30 - number.Height());
    return c;
}

}  // namespace

void MakeChallengePictures(PictureContext& ctx) {
    for (int k = 0; k < 10; ++k) {
        const Challenge& ch = Challenges[k];
        ctx.Save(Icon(ctx, k), "Image/ModeSelect/ChallengeMode/Number/icon" + std::to_string(181 + k) + ".png");

        // The name sits at (320, 170) under the heading, the description at (320, 245) above
        // the two rows of icons at y 330 and 415.
        Canvas name(400, 40);
        ctx.Text.DrawCentred(name, std::to_string(k + 1) + ". " + ch.Name, 200, 20,
                             TextStyle{16, 2, ch.Colour, MakeRgba(10, 10, 30)});
        ctx.Save(name, "Image/ModeSelect/ChallengeMode/Name/Name" + std::to_string(k) + ".png");

        Canvas script(520, 84);
        Panel(script, 0, 0, 520, 84, MakeRgba(14, 16, 56, 220), ch.Colour);
        ctx.Text.DrawCentred(script, ch.Line1, 260, 28, TextStyle{16, 1, Paper});
        ctx.Text.DrawCentred(script, ch.Line2, 260, 56, TextStyle{16, 1, Paper});
        ctx.Save(script, "Image/ModeSelect/ChallengeMode/Script/Script" + std::to_string(k) + ".png");
    }
}
