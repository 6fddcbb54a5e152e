#include "kit/video/FontFile.h"

#include "kit/platform/Files.h"
#include "kit/platform/Places.h"

namespace kit {

namespace {

// The font the game ships, in fonts/ beside the program, where the Windows zip has it. A page has
// no program file: its files sit at the root, where the page puts the font
// (packaging/web/pack-data.sh).
std::string ShippedFont() { return platform::ProgramFolder() + "/fonts/ipag.ttf"; }

}  // namespace

FontFile FindJapaneseFont() {
    const std::string path = ShippedFont();
    if (platform::Inspect(path).Kind != platform::EntryKind::Regular) return {"", 0, "no text: the game's font file is missing"};
    return {path, 0, nullptr};
}

void ForgetFontSearch() {}

}  // namespace kit
