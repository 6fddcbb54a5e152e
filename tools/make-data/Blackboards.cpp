#include "NightLook.h"
#include "Pictures.h"

namespace {

using namespace Night;

const Rgba Chalk = MakeRgba(240, 240, 230);
const Rgba ChalkYellow = MakeRgba(255, 230, 120);
const Rgba ChalkPink = MakeRgba(255, 160, 190);

// A key cap with its letter, as the default keyboard keys of player 1.
void Key(PictureContext& ctx, Canvas& c, int x, int y, const std::string& letter) {
    Panel(c, x, y, 22, 22, MakeRgba(230, 230, 220), MakeRgba(120, 120, 110));
    c.FillRect(x + 2, y + 18, 18, 2, MakeRgba(170, 170, 160));
    ctx.Text.DrawCentred(c, letter, x + 11, y + 10, TextStyle{16, 1, MakeRgba(30, 30, 30)});
}

struct BoardLine {
    int Y;
    std::vector<std::string> Keys;  // key caps before the text
    std::string Text;
    Rgba Colour;
};

// Drawn at 0.8 of its size: 320x200 shows as 256x160.
Canvas Board(PictureContext& ctx, const std::string& title, const std::vector<BoardLine>& lines) {
    Canvas c(320, 200);
    c.FillRect(0, 0, 320, 200, MakeRgba(110, 70, 40));
    c.FillRect(2, 2, 316, 196, MakeRgba(150, 100, 55));
    c.FillRect(8, 8, 304, 184, MakeRgba(30, 70, 52));
    Random rnd(7);
    for (int i = 0; i < 300; ++i) c.Blend(10 + rnd.Below(300), 10 + rnd.Below(180), MakeRgba(255, 255, 255, 14));
    c.FillRect(100, 192, 120, 4, MakeRgba(230, 230, 220));
    ctx.Text.DrawCentred(c, title, 160, 28, TextStyle{16, 1, ChalkYellow});
    c.FillRect(40, 40, 240, 1, MakeRgba(240, 240, 230, 120));
    for (const auto& line : lines) {
        int x = 20;
        for (const auto& k : line.Keys) {
            Key(ctx, c, x, line.Y - 11, k);
            x += 26;
        }
        Canvas text = ctx.Text.Render(line.Text, TextStyle{16, 1, line.Colour});
        c.Draw(text, x + 4, line.Y - text.Height() / 2);
    }
    return c;
}

}  // namespace

// The practice stage shows the boards in the order 3, 0, 1, 2, 4 (and 4 again), each over the
// chunk that asks for what it teaches; the keys are player 1's defaults.
void MakeBlackboards(PictureContext& ctx) {
    ctx.Save(Board(ctx, "その1　あるく・ジャンプ",
                   {{62, {"G", "J"}, "で左右にあるく", Chalk},
                    {94, {"A"}, "でジャンプ", Chalk},
                    {126, {}, "Aを長くおすと高くとぶ！", ChalkYellow},
                    {158, {}, "右へ進んでゴールを目指そう", ChalkPink}}),
             "Image/MainGame/black_board/black_board3.png");
    ctx.Save(Board(ctx, "その2　高いかべ",
                   {{62, {}, "高いかべは大ジャンプで", Chalk},
                    {94, {"A"}, "をおしつづける", ChalkYellow},
                    {126, {}, "ばねにのると大きくはねる", Chalk},
                    {158, {}, "あなに落ちるとアウト！", ChalkPink}}),
             "Image/MainGame/black_board/black_board0.png");
    ctx.Save(Board(ctx, "その3　こうたいと斬撃",
                   {{62, {"D"}, "でケンタにこうたい", Chalk},
                    {94, {"S"}, "で斬撃：ブロックをこわす", ChalkYellow},
                    {126, {}, "赤いブロックは2回こわす", Chalk},
                    {158, {"Y", "H"}, "＋Sで上・下を斬る", ChalkPink}}),
             "Image/MainGame/black_board/black_board1.png");
    ctx.Save(Board(ctx, "その4　ふうせん",
                   {{62, {"D"}, "でサユリにもどる", Chalk},
                    {94, {"A"}, "空中でもういちど", ChalkYellow},
                    {126, {}, "ふうせんでふわりと浮く", Chalk},
                    {158, {}, "高いかべも越えられる", ChalkPink}}),
             "Image/MainGame/black_board/black_board2.png");
    ctx.Save(Board(ctx, "その5　フォトン",
                   {{62, {"S"}, "でフォトンをうつ", Chalk},
                    {94, {"Y", "H"}, "＋Sでななめにうつ", ChalkYellow},
                    {126, {}, "ランプに当てると光って", Chalk},
                    {158, {}, "足場になる！", ChalkPink}}),
             "Image/MainGame/black_board/black_board4.png");
}
