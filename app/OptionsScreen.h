// The options: the music's and the effects' volume, full screen, the window's scale and the
// language. Every change takes effect the moment it is made; the settings keeper notices it and
// writes it down. Opened from the pause menu and from the title.
#pragma once

#include <functional>

#include "app/MenuSteps.h"
#include "frame/ScreenWords.h"

enum class OptionsExit { None, Back, Resume };

class OptionsScreen {
public:
    enum Row { MusicRow, EffectsRow, FullScreenRow, ScaleRow, LanguageRow, RowCount };

    bool Active() const { return Shown; }
    // Opens over a picture of the screen it was called from, dimmed, with the first row chosen.
    void Open(int backdrop);
    void Close() { Shown = false; }
    // One frame: up and down choose a row, left and right change its value (jump also turns full
    // screen and the language over). Back with special; Resume with P or a pad's Start, which
    // close whatever was opened to reach the options.
    OptionsExit Update();
    void Draw() const;
    Row Chosen() const { return Cursor; }

    // Told when the player picks a language, so that it is kept.
    std::function<void(GameLanguage)> LanguagePicked;

private:
    void Change(int step, bool turnOver);
    void DrawRow(int row, int y) const;

    bool Shown = false;
    int Backdrop = -1;
    Row Cursor = MusicRow;
    MenuSteps Steps;
};
