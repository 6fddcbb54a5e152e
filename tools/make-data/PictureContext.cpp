/*
 * Saves pictures for the two language passes and checks their English twins. The Japanese pass
 * writes each picture and records the texts and size of those that have words; the English pass
 * writes only twins of recorded pictures whose texts differ. The Japanese pass must therefore run
 * first, and CheckTwins runs after both.
 */
#include "MakeError.h"
#include "Pictures.h"

namespace {

// The game's name stays in Japanese on the English title.
const char* const GameName = "ホシフルヨル";

// Kana, kanji and the full-width forms: a text with any of them is Japanese words.
bool HasJapanese(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto b = static_cast<unsigned char>(utf8[i]);
        // Only three-byte UTF-8 sequences are decoded; for example ポ (E3 83 9D) gives U+30DD,
        // which is inside the kana range.
        if (b < 0xE0 || b >= 0xF0 || i + 2 >= utf8.size()) continue;
        char32_t c = char32_t(b & 0x0F) << 12 | char32_t(utf8[i + 1] & 0x3F) << 6 | char32_t(utf8[i + 2] & 0x3F);
        if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    }
    return false;
}

bool HasWords(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        if (t != GameName && HasJapanese(t)) return true;
    return false;
}

}  // namespace

std::string EnglishTwinPath(const std::string& dataPath) {
    if (!Data::InFolder(dataPath, Data::PictureFolder))
        throw MakeError(dataPath, std::string("is not a picture under ") + Data::PictureFolder + "/");
    // For example, Image/Title/BackGround.png becomes Image-en/Title/BackGround.png.
    return Data::EnglishOverlayFolder + dataPath.substr(std::string_view(Data::PictureFolder).size());
}

void PictureContext::Save(const Canvas& picture, const std::string& dataPath) {
    // The English pass writes nothing here, because wordless pictures are shared.
    if (Lang == Language::Japanese) WritePng(picture, Out.PathOf(dataPath));
}

void PictureContext::Save(const Composition& laidOut, const std::string& dataPath, const Canvas& shown) {
    // Check runs in both passes, before anything is recorded or written.
    laidOut.Check();
    std::vector<std::string> texts = laidOut.Texts();
    if (Lang == Language::Japanese) {
        if (!texts.empty()) WithText[dataPath] = Made{texts, shown.Width(), shown.Height(), false};
        WritePng(shown, Out.PathOf(dataPath));
        return;
    }
    auto japanese = WithText.find(dataPath);
    // A picture for which the Japanese pass recorded no words has nothing to twin.
    if (japanese == WithText.end()) return;
    if (HasWords(texts)) throw MakeError(dataPath, "its English twin still has Japanese words");
    // Numbers and player marks read the same in both languages: the picture is shared.
    if (japanese->second.Texts == texts) return;
    Made& made = japanese->second;
    if (shown.Width() != made.Width || shown.Height() != made.Height)
        throw MakeError(dataPath, "its English twin is " + std::to_string(shown.Width()) + "x" +
                                      std::to_string(shown.Height()) + ", not " + std::to_string(made.Width) + "x" +
                                      std::to_string(made.Height));
    made.Twinned = true;
    WritePng(shown, Out.PathOf(EnglishTwinPath(dataPath)));
}

void PictureContext::CheckTwins() const {
    for (const auto& [path, made] : WithText)
        if (HasWords(made.Texts) && !made.Twinned) throw MakeError(path, "has Japanese words but no English twin");
}
