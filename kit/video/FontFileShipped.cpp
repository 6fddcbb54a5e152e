#include "kit/video/FontFile.h"

#include "kit/platform/Files.h"

namespace kit {

namespace {
// Where the page puts the font it ships (packaging/web/pack-data.sh).
constexpr const char* ShippedFont = "/fonts/ipag.ttf";
}  // namespace

FontFile FindJapaneseFont() {
    if (platform::Inspect(ShippedFont).Kind != platform::EntryKind::Regular) return {"", 0, "no text: the page has no font"};
    return {ShippedFont, 0, nullptr};
}

void ForgetFontSearch() {}

}  // namespace kit
