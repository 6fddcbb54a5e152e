// Where the game's own files under data/ live: beside the data, or in the player's save folder.
#include <string>

#include "kit/KitDesktop.h"

namespace {

constexpr const char* SavePrefix = "data/";

std::string& Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

void KitSetSaveFolder(const char* folder) { Folder() = folder ? folder : ""; }

std::string KitSavePath(const char* path) {
    const std::string name = path ? path : "";
    if (Folder().empty() || name.rfind(SavePrefix, 0) != 0) return name;
    return Folder() + "/" + name.substr(std::char_traits<char>::length(SavePrefix));
}
