#include "NightLook.h"
#include "Pictures.h"

namespace {

using namespace Night;

// Ten digit cells of 20x33 in a row, 200x33.
Canvas Digits(PictureContext& ctx, Rgba ink, Rgba rim) {
    Canvas c(200, 33);
    for (int d = 0; d < 10; ++d) {
        Canvas glyph = ctx.Text.Render(std::to_string(d), TextStyle{14, 2, ink, rim});
        c.Draw(glyph, 20 * d + 10 - glyph.Width() / 2, 17 - glyph.Height() / 2);
    }
    return c;
}

Canvas Label(PictureContext& ctx, const std::string& text, Rgba colour, int width) {
    Canvas c(width, 40);
    Panel(c, 0, 0, width, 40, MakeRgba(14, 16, 56, 220), colour);
    ctx.Text.DrawCentred(c, text, width / 2, 20, TextStyle{16, 1, colour});
    return c;
}

}  // namespace

void MakeScorePictures(PictureContext& ctx) {
    ctx.Save(Digits(ctx, Gold, MakeRgba(120, 50, 10)), "Image/Score/suuji.png");
    ctx.Save(Digits(ctx, MakeRgba(220, 225, 255), MakeRgba(30, 30, 80)), "Image/Score/suuji2.png");

    Canvas heading(360, 48);
    ctx.Text.DrawCentred(heading, "スコアランキング", 180, 24, TextStyle{16, 2, Gold, GoldDark, MakeRgba(10, 6, 30)});
    ctx.Save(heading, "Image/Score/Element.png");

    ctx.Save(Label(ctx, "ひとりプレイ", MakeRgba(255, 150, 180), 300), "Image/Score/hitori.png");
    ctx.Save(Label(ctx, "ふたりプレイ", MakeRgba(140, 190, 255), 300), "Image/Score/hutari.png");
    ctx.Save(Label(ctx, "きょうりょく・チャレンジ", MakeRgba(150, 230, 160), 300), "Image/Score/union.png");

    // Beside the newest result at x 200: right of it the digits start at x 250.
    Canvas marker(80, 30);
    Panel(marker, 0, 0, 80, 30, Accent, MakeRgba(255, 255, 255));
    ctx.Text.DrawCentred(marker, "こんかい", 40, 15, TextStyle{16, 1, MakeRgba(255, 255, 255), MakeRgba(120, 20, 60)});
    ctx.Save(marker, "Image/Score/konkai.png");
}
