/*
 * Holds one overlay in the file-level Current and turns a data path into the list of places to
 * look for it.
 */
#include "kit/files/LanguageOverlay.h"

namespace kit {

namespace {

struct Overlay {
    std::string Folder;    // "Image-en/"
    std::string Overlaid;  // "Image/"
};

Overlay Current;

}  // namespace

bool SetLanguageOverlay(const char* folder) {
    const std::string name = folder ? folder : "";
    const size_t dash = name.rfind('-');
    // A refused name also clears the previous overlay.
    if (name.empty() || dash == std::string::npos || dash == 0 || name.find('/') != std::string::npos) {
        Current = {};
        return name.empty();
    }
    // "Image-en" becomes the folder "Image-en/" over "Image/", split at the last dash.
    Current = {name + "/", name.substr(0, dash) + "/"};
    return true;
}

std::vector<std::string> OverlayFirst(const std::string& path) {
    // The trailing slash in Overlaid keeps "Images/a" from matching, while "Image/a" gives
    // {"Image-en/a", "Image/a"}.
    if (Current.Folder.empty() || path.compare(0, Current.Overlaid.size(), Current.Overlaid) != 0) return {path};
    return {Current.Folder + path.substr(Current.Overlaid.size()), path};
}

}  // namespace kit
