// Where the game's Japanese font is: found through fontconfig on the desktop, shipped with the
// data in the browser.
#pragma once

#include <string>

namespace kit {

struct FontFile {
    std::string Path;               // empty when there is none
    int Index = 0;                  // the face within the file
    const char* Problem = nullptr;  // the player's one line when there is none
};

FontFile FindJapaneseFont();
// Lets go of what the search keeps for the whole process otherwise (fontconfig's configuration
// and caches), when the font is closed.
void ForgetFontSearch();

}  // namespace kit
