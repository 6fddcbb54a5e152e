// The picture over a paused game: a night panel with a crescent moon and the word, and how to
// go on, drawn over the dimmed play field at full size.
#include "NightLook.h"
#include "Pictures.h"

using namespace Night;

void MakePausePicture(PictureContext& ctx) {
    const std::string path = Data::PausePicture;
    Composition c(path, 320, 150, Box{3, 3, 314, 144});
    Panel(c.Art(), 0, 0, 320, 150, MakeRgba(14, 16, 56, 230), Gold);
    Stars(c.Art(), 77, 18, 150);
    Moon(c.Art(), 52, 56, 22);
    c.Reserve("moon", Box{26, 30, 53, 53});
    StarShape(c.Art(), 272, 40, 12, 5, Gold, 0.2);
    c.Reserve("star", Box{259, 27, 27, 26});
    c.Text(ctx.Text, "word", ctx.Words("ポーズ", "PAUSED"), Box{90, 36, 150, 40}, TextStyle{16, 2, Gold, GoldDark, MakeRgba(10, 6, 30)});
    c.Text(ctx.Text, "go on", ctx.Words("P・スタートボタンでつづける", "P or Start to play on"), Box{10, 92, 300, 22}, TextStyle{16, 1, Paper, Ink});
    c.Text(ctx.Text, "leave", ctx.Words("Escape・バックボタンでタイトルへ", "Escape or Back for the title"), Box{10, 118, 300, 20}, TextStyle{14, 1, StarBlue, Ink});
    ctx.Save(c, path);
}
