// Where the game's own files under data/ live: beside the data, or in the player's save folder.
// KitSetSaveFolder and KitSavePath (kit/KitDesktop.h) are these for the game.
#pragma once

#include <string>

namespace kit {

void SetSaveFolder(const std::string& folder);
// "data/NAME" in the save folder when one is set; every other path unchanged.
std::string SavePath(const std::string& path);

}  // namespace kit
