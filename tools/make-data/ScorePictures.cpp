#include "NightLook.h"
#include "Pictures.h"

namespace {

using namespace Night;

// A cell per digit, in a row.
Canvas Digits(PictureContext& ctx, Rgba ink, Rgba rim) {
    const Data::CellCut& cut = Data::DigitCut;
    Canvas c(cut.Width(), cut.Height());
    for (int d = 0; d < cut.Count; ++d) {
        Canvas glyph = ctx.Text.Render(std::to_string(d), TextStyle{14, 2, ink, rim});
        c.Draw(glyph, cut.CellX(d) + cut.CellW / 2 - glyph.Width() / 2, (cut.CellH + 1) / 2 - glyph.Height() / 2);
    }
    return c;
}

// The mode label under the heading, shown only at 0.8 (0.82 for the last one): drawn on that
// screen grid. The sizes are chosen so that the kit's step through the picture never lands on a
// pixel border, where renderers could round either way.
void Label(PictureContext& ctx, const std::string& path, const std::string& text, Rgba colour, int width, int height,
           double scale) {
    const int w = ScreenSizeAt(width, scale), h = ScreenSizeAt(height, scale);
    Composition c(path, w, h, Box{2, 2, w - 4, h - 4});
    Panel(c.Art(), 0, 0, w, h, MakeRgba(14, 16, 56, 230), colour);
    c.Text(ctx.Text, "mode", text, Box{4, 2, w - 8, h - 4}, TextStyle{16, 1, colour});
    ctx.SaveSpread(c, path, width, height);
}

}  // namespace

void MakeScorePictures(PictureContext& ctx) {
    ctx.Save(Digits(ctx, Gold, MakeRgba(120, 50, 10)), Data::NewestDigits.Path);
    ctx.Save(Digits(ctx, MakeRgba(220, 225, 255), MakeRgba(30, 30, 80)), Data::OtherDigits.Path);

    // Centred at y 90: the text keeps to y 73..107, clear of the label whose top is at y 113.
    const std::string headingPath = Data::ScoreHeading;
    Composition heading(headingPath, 360, 48, Box{0, 7, 360, 34});
    heading.Text(ctx.Text, "heading", ctx.Words("スコアランキング", "High Scores"), Box{0, 7, 360, 34},
                 TextStyle{16, 2, Gold, GoldDark, MakeRgba(10, 6, 30)});
    ctx.Save(heading, headingPath);

    // Centred at y 125: 24 rows on the screen, y 113..136, above the first row of digits at 163.
    Label(ctx, Data::OnePlayerLabel, ctx.Words("ひとりプレイ", "1 Player"), MakeRgba(255, 150, 180), 300, 30, 0.8);
    Label(ctx, Data::TwoPlayerLabel, ctx.Words("ふたりプレイ", "2 Players"), MakeRgba(140, 190, 255), 300, 30, 0.8);
    Label(ctx, Data::SharedLabel, ctx.Words("きょうりょく・チャレンジ", "Co-op & Challenges"), MakeRgba(150, 230, 160), 305,
          29, 0.82);

    // Beside the newest result at x 200: right of it the digits start at x 250.
    const std::string markerPath = Data::NewestMarker;
    Composition marker(markerPath, 80, 30, Box{2, 2, 76, 26});
    Panel(marker.Art(), 0, 0, 80, 30, Accent, MakeRgba(255, 255, 255));
    marker.Text(ctx.Text, "marker", ctx.Words("こんかい", "New!"), Box{4, 4, 72, 22}, TextStyle{16, 1, MakeRgba(255, 255, 255), MakeRgba(120, 20, 60)});
    ctx.Save(marker, markerPath);
}
