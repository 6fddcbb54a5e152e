#include "kit/video/FontFile.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "kit/platform/Library.h"

namespace kit {

namespace {

// Loaded with the font, as SDL_ttf is (kit/video/FontLibrary.h), under its run-time package's name.
constexpr const char* FontconfigLibrary = "libfontconfig.so.1";

struct FontconfigCalls {
    decltype(&FcNameParse) NameParse;
    decltype(&FcConfigSubstitute) ConfigSubstitute;
    decltype(&FcDefaultSubstitute) DefaultSubstitute;
    decltype(&FcFontMatch) FontMatch;
    decltype(&FcPatternGetString) PatternGetString;
    decltype(&FcPatternGetInteger) PatternGetInteger;
    decltype(&FcPatternGetLangSet) PatternGetLangSet;
    decltype(&FcLangSetHasLang) LangSetHasLang;
    decltype(&FcPatternDestroy) PatternDestroy;
    decltype(&FcFini) Fini;
};

bool LoadCalls(FontconfigCalls& c) {
    // Kept for the process: the calls are handed out for as long as it runs.
    static const std::unique_ptr<platform::Library> library = platform::Library::Open(FontconfigLibrary);
    const platform::Library* fc = library.get();
    if (!fc) return false;
    return fc->Find("FcNameParse", c.NameParse) && fc->Find("FcConfigSubstitute", c.ConfigSubstitute) &&
           fc->Find("FcDefaultSubstitute", c.DefaultSubstitute) && fc->Find("FcFontMatch", c.FontMatch) &&
           fc->Find("FcPatternGetString", c.PatternGetString) &&
           fc->Find("FcPatternGetInteger", c.PatternGetInteger) &&
           fc->Find("FcPatternGetLangSet", c.PatternGetLangSet) && fc->Find("FcLangSetHasLang", c.LangSetHasLang) &&
           fc->Find("FcPatternDestroy", c.PatternDestroy) && fc->Find("FcFini", c.Fini);
}

const FontconfigCalls* Fontconfig() {
    static FontconfigCalls calls;
    static const bool loaded = LoadCalls(calls);  // once, whichever thread asks first
    return loaded ? &calls : nullptr;
}

// fontconfig reads the file FONTCONFIG_FILE names to its end: a FIFO would stop the font's worker
// (and the game waiting for it) for good, a device such as /dev/zero would grow without end. Only
// a regular file, or a name fontconfig has to resolve itself, is left to it.
bool FontConfigFileIsReadable() {
    const char* named = std::getenv("FONTCONFIG_FILE");
    if (!named || !*named) return true;
    std::error_code missing;
    const std::filesystem::file_status status = std::filesystem::status(named, missing);
    return missing || std::filesystem::is_regular_file(status);
}

}  // namespace

FontFile FindJapaneseFont() {
    if (!FontConfigFileIsReadable())
        return {"", 0, "no text: FONTCONFIG_FILE names something that is not a regular file"};
    const FontconfigCalls* calls = Fontconfig();
    if (!calls) return {"", 0, "no text: the font libraries (SDL_ttf, fontconfig) cannot be loaded"};
    const FontconfigCalls& fc = *calls;
    FontFile found{"", 0, "no text: no Japanese font found through fontconfig"};
    FcPattern* pattern = fc.NameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (!pattern) return found;
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
    FcLangSet* langs = nullptr;
    FcChar8* path = nullptr;
    if (match && fc.PatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        fc.PatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
        fc.LangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang) {
        found.Path = reinterpret_cast<const char*>(path);
        if (fc.PatternGetInteger(match, FC_INDEX, 0, &found.Index) != FcResultMatch) found.Index = 0;
    }
    if (match) fc.PatternDestroy(match);
    fc.PatternDestroy(pattern);
    return found;
}

void ForgetFontSearch() {
    if (const FontconfigCalls* calls = Fontconfig()) calls->Fini();
}

}  // namespace kit
