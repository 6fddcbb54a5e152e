#include "kit/video/FontFile.h"

#include "kit/platform/Files.h"
#include "kit/platform/Places.h"

namespace kit {

namespace {

// The font the game ships, in fonts/ beside the program, where the Windows zip has it. A page has
// no program file: its files sit at the root, where the page puts the font
// (packaging/web/pack-data.sh).
std::string ShippedFont() {
    const std::string program = platform::ProgramFile();
    const size_t slash = program.rfind('/');
    return (slash == std::string::npos ? std::string() : program.substr(0, slash)) + "/fonts/ipag.ttf";
}

}  // namespace

FontFile FindJapaneseFont() {
    const std::string path = ShippedFont();
    if (platform::Inspect(path).Kind != platform::EntryKind::Regular) return {"", 0, "no text: the game's font file is missing"};
    return {path, 0, nullptr};
}

void ForgetFontSearch() {}

}  // namespace kit
