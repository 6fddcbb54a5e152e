// Where the game's own files live: the game names the folder of its game folder that holds them,
// and may move them to a folder elsewhere. They are always loose files: an archive answering for
// them would hide every save. KitSetSaveFolder and KitSavePath (kit/KitDesktop.h)
// are these for the game.
#pragma once

#include <string>

namespace kit {

// name: the game folder's save folder; folder: where its files live instead, empty for in place.
void SetSaveFolder(const std::string& name, const std::string& folder);
// Whether the first component of a path in the game folder names the save folder.
bool IsSaveFolder(const std::string& component);
// "NAME/FILE" in the folder elsewhere when one is set; every other path unchanged.
std::string SavePath(const std::string& path);

}  // namespace kit
