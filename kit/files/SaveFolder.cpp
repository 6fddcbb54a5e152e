/*
 * Keeps the save folder's name and its relocation in one static, built on first use and shared by
 * all three functions.
 */
#include "kit/files/SaveFolder.h"

namespace kit {
namespace {

struct Saves {
    std::string Name;
    std::string Folder;
};

Saves& Current() {
    static Saves saves;
    return saves;
}

}  // namespace

void SetSaveFolder(const std::string& name, const std::string& folder) { Current() = {name, folder}; }

bool IsSaveFolder(const std::string& component) { return !Current().Name.empty() && component == Current().Name; }

std::string SavePath(const std::string& path) {
    const Saves& saves = Current();
    const std::string prefix = saves.Name + "/";
    // With name "Save" and folder "F", "Save/a" becomes "F/a". "Saves/a" stays unchanged, as does
    // every path while either string is empty.
    if (saves.Name.empty() || saves.Folder.empty() || path.rfind(prefix, 0) != 0) return path;
    return saves.Folder + "/" + path.substr(prefix.size());
}

}  // namespace kit
