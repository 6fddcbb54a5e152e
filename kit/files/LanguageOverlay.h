// A folder of data in another language laid over the folder it is named after: "Image-en" over
// "Image". A data path under the overlaid folder is looked for in the overlay first (loose or in
// its own archive), then where it always is, so a file the overlay lacks is still found.
#pragma once

#include <string>
#include <vector>

namespace kit {

// nullptr or "" removes the overlay; a name without "-" (nothing to overlay) is refused, false.
bool SetLanguageOverlay(const char* folder);
// The paths to try for a data path, in order: its overlay twin first when it has one.
std::vector<std::string> OverlayFirst(const std::string& path);

}  // namespace kit
