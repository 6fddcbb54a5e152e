// A band at the top of the screen that tells the player what could not be kept (a score, a
// challenge clear, the settings), in the screens' language, for a few seconds each, over whatever
// screen is showing.
#pragma once

#include <deque>
#include <string>

#include "save/SaveNotices.h"

class SaveNoticeBanner {
public:
    // Once a frame, after the screens have drawn: takes the new notices and draws the one shown.
    void ShowFrame();

    // The band's two lines for a notice: what was not kept, and which file and why.
    static std::string Headline(const SaveNotice& notice);
    static std::string Detail(const SaveNotice& notice);

    static constexpr int FramesShown = 300;
    // The band across the top of the screen, down to BandBottom, and where its two lines start: the
    // screens a save ends on (game over, the scores, the challenge list) say at the bottom what
    // to press next.
    static constexpr int BandBottom = 54, TextLeft = 12, HeadlineY = 6, DetailY = 30;

private:
    void Take();
    void Draw() const;

    std::deque<SaveNotice> Shown;  // the front one is on the screen
    int FramesLeft = 0;
};
