#include "kit/files/SaveFolder.h"

namespace kit {
namespace {

constexpr const char* SavePrefix = "data/";

std::string& Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

void SetSaveFolder(const std::string& folder) { Folder() = folder; }

std::string SavePath(const std::string& path) {
    if (Folder().empty() || path.rfind(SavePrefix, 0) != 0) return path;
    return Folder() + "/" + path.substr(std::char_traits<char>::length(SavePrefix));
}

}  // namespace kit
