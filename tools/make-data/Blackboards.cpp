#include "NightLook.h"
#include "Pictures.h"

namespace {

using namespace Night;

const Rgba Chalk = MakeRgba(240, 240, 230);
const Rgba ChalkYellow = MakeRgba(255, 230, 120);
const Rgba ChalkPink = MakeRgba(255, 160, 190);

// A key cap with its letter, as the default keyboard keys of player 1.
void Key(PictureContext& ctx, Composition& c, int x, int y, const std::string& letter) {
    Panel(c.Art(), x, y, 18, 18, MakeRgba(230, 230, 220), MakeRgba(120, 120, 110));
    c.Art().FillRect(x + 2, y + 15, 14, 1, MakeRgba(170, 170, 160));
    c.Text(ctx.Text, "key", letter, Box{x + 2, y + 2, 14, 12}, TextStyle{12, 1, MakeRgba(30, 30, 30)});
}

struct BoardLine {
    std::vector<std::string> Keys;  // key caps before the text
    std::string Text;
    Rgba Colour;
};

// Shown only at 0.8, so drawn on that 256x160 screen grid with the game's own 16-pixel text and
// spread to 320x200: the kit's shrinking gives back exactly these pixels.
void Board(PictureContext& ctx, const std::string& path, const std::string& title, const std::vector<BoardLine>& lines) {
    constexpr int W = 256, H = 160;
    Composition c(path, W, H, Box{8, 6, W - 16, H - 12});
    Canvas& art = c.Art();
    art.FillRect(0, 0, W, H, MakeRgba(110, 70, 40));
    art.FillRect(2, 2, W - 4, H - 4, MakeRgba(150, 100, 55));
    art.FillRect(6, 6, W - 12, H - 12, MakeRgba(30, 70, 52));
    Random rnd(7);
    for (int i = 0; i < 240; ++i) {
        int y = 8 + rnd.Below(H - 16), x = 8 + rnd.Below(W - 16);
        art.Blend(x, y, MakeRgba(255, 255, 255, 14));
    }
    art.FillRect(80, H - 5, 96, 3, MakeRgba(230, 230, 220));
    c.Text(ctx.Text, "title", title, Box{10, 8, W - 20, 20}, TextStyle{16, 1, ChalkYellow});
    art.FillRect(30, 31, W - 60, 1, MakeRgba(240, 240, 230, 120));
    int y = 36;
    for (const auto& line : lines) {
        int x = 12;
        for (const auto& k : line.Keys) {
            Key(ctx, c, x, y + 2, k);
            x += 21;
        }
        c.Text(ctx.Text, "line", line.Text, Box{x + 3, y, W - 12 - (x + 3), 22}, TextStyle{16, 1, line.Colour},
               Align::Left);
        y += 28;
    }
    ctx.SaveSpread(c, path, 320, 200);
}

}  // namespace

// The practice stage shows the boards in the order 3, 0, 1, 2, 4 (and 4 again), each whole on the
// screen while the player stands before the obstacle it explains, and its chunk is crossed with
// the moves taught so far (chunk-check proves it); the keys are player 1's defaults.
void MakeBlackboards(PictureContext& ctx) {
    auto w = [&](const char* japanese, const char* english) { return ctx.Words(japanese, english); };
    Board(ctx, Data::Blackboards.PathAt(3), w("その1　あるく・ジャンプ", "1. Walk and jump"),
          {{{"G", "J"}, w("で左右にあるく", "walk left and right"), Chalk},
           {{"A"}, w("でジャンプ", "jump"), Chalk},
           {{}, w("Aを長くおすと高くとぶ！", "Hold A to jump higher!"), ChalkYellow},
           {{}, w("右へ進んでゴールを目指そう", "Head right to the goal!"), ChalkPink}});
    Board(ctx, Data::Blackboards.PathAt(0), w("その2　高いかべ", "2. High walls"),
          {{{}, w("高いかべは大ジャンプで", "High wall? Jump big:"), Chalk},
           {{"A"}, w("をおしつづける", "hold it down"), ChalkYellow},
           {{}, w("ばねにのると大きくはねる", "Springs bounce you high"), Chalk},
           {{}, w("あなに落ちるとアウト！", "Fall in a hole: you're out!"), ChalkPink}});
    Board(ctx, Data::Blackboards.PathAt(1), w("その3　こうたいと斬撃", "3. Swap and slash"),
          {{{"D"}, w("でケンタにこうたい", "swap to Kenta"), Chalk},
           {{"S"}, w("で斬撃：ブロックをこわす", "slash to break blocks"), ChalkYellow},
           {{}, w("赤いブロックは2回こわす", "Red blocks take two hits"), Chalk},
           {{"Y", "H"}, w("＋Sで上・下を斬る", "+ S: slash up or down"), ChalkPink}});
    Board(ctx, Data::Blackboards.PathAt(2), w("その4　ふうせん", "4. Balloons"),
          {{{"D"}, w("でサユリにもどる", "back to Sayuri"), Chalk},
           {{"A"}, w("空中でもういちど", "again in mid-air"), ChalkYellow},
           {{}, w("ふうせんでふわりと浮く", "to float on balloons"), Chalk},
           {{}, w("高いかべも越えられる", "over even high walls"), ChalkPink}});
    Board(ctx, Data::Blackboards.PathAt(4), w("その5　フォトン", "5. Photons"),
          {{{"S"}, w("でフォトンをうつ", "shoot a photon"), Chalk},
           {{"Y", "H"}, w("＋Sでななめにうつ", "+ S: shoot diagonally"), ChalkYellow},
           {{}, w("ランプに当てると光って", "A lamp you hit lights up"), Chalk},
           {{}, w("足場になる！", "and turns into a step!"), ChalkPink}});
}
