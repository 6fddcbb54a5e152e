// The picture over a paused game: a night panel with a crescent moon and the word, and how to
// go on, drawn over the dimmed play field.
#include "NightLook.h"
#include "Pictures.h"

using namespace Night;

void MakePausePicture(PictureContext& ctx) {
    Canvas c(320, 150);
    Panel(c, 0, 0, 320, 150, MakeRgba(14, 16, 56, 230), Gold);
    Stars(c, 77, 18, 150);
    Moon(c, 52, 56, 22);
    StarShape(c, 272, 40, 12, 5, Gold, 0.2);
    ctx.Text.DrawCentred(c, "ポーズ", 170, 56, TextStyle{16, 2, Gold, GoldDark, MakeRgba(10, 6, 30)});
    ctx.Text.DrawCentred(c, "P・スタートボタンでつづける", 160, 104, TextStyle{16, 1, Paper, Ink});
    ctx.Text.DrawCentred(c, "Escape・バックボタンでタイトルへ", 160, 128, TextStyle{14, 1, StarBlue, Ink});
    ctx.Save(c, "Image/Pause.png");
}
