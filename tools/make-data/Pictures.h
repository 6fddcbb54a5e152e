// Every picture of the data set. Each Make… function draws one group and saves it under the
// data path the game loads it from, as the data manifest names it (and for a sheet of cells, in the
// manifest's cut).
#pragma once

#include "Canvas.h"
#include "CharacterSprites.h"
#include "Layout.h"
#include "OutputFolder.h"
#include "TextPainter.h"
#include "manifest/DataManifest.h"

#include <map>
#include <string>

// Pictures are made twice: in Japanese into Image/, then in English, when only the pictures whose
// words differ are written, as twins of the same size into the overlay folder Image-en/. Pictures
// without words are made once and shared by both languages.
enum class Language { Japanese, English };

struct PictureContext {
    PictureContext(const TextPainter& text, OutputFolder& out, std::string assets)
        : Text(text), Out(out), Assets(std::move(assets)) {}

    const TextPainter& Text;
    OutputFolder& Out;
    std::string Assets;  // the sources folder, for pictures made from text files there
    std::map<std::string, CharacterSprite> Characters;  // by name: Sayuri, Kenta, Midori, Daigo, Rinne
    Language Lang = Language::Japanese;

    // The words of a picture in the language being made.
    std::string Words(const std::string& japanese, const std::string& english) const {
        return Lang == Language::Japanese ? japanese : english;
    }
    // A picture without words: made in the Japanese pass only.
    void Save(const Canvas& picture, const std::string& dataPath);
    // Checks the layout first: a picture whose text touches another element is never written.
    void Save(const Composition& picture, const std::string& dataPath) { Save(picture, dataPath, picture.Result()); }
    // `shown` is the checked composition as it is saved, e.g. enlarged or spread.
    void Save(const Composition& laidOut, const std::string& dataPath, const Canvas& shown);
    // For a picture the game shows only below scale 1: drawn on the screen grid, saved spread to
    // the size that the kit shrinks back to exactly that grid.
    void SaveSpread(const Composition& picture, const std::string& dataPath, int width, int height) {
        Save(picture, dataPath, SpreadForScale(picture.Result(), width, height));
    }
    // After both passes: every picture with Japanese words has an English twin of its size, and
    // no twin keeps a Japanese word but the game's name. Throws MakeError naming the picture.
    void CheckTwins() const;

private:
    struct Made {
        std::vector<std::string> Texts;
        int Width = 0, Height = 0;
        bool Twinned = false;
    };
    std::map<std::string, Made> WithText;  // by data path, from the Japanese pass
};

// The overlay path of a picture's English twin: Image/... becomes Image-en/....
std::string EnglishTwinPath(const std::string& dataPath);

void MakeScreenBackgrounds(PictureContext& ctx);   // title, menus, score, game over and clears
void MakePlayfieldPictures(PictureContext& ctx);   // tiles, sheets, effects, fog, darkness, sky
void MakeMenuPictures(PictureContext& ctx);        // mode select items, player pictures, signs, labels
void MakeChallengePictures(PictureContext& ctx);   // icons, names and descriptions of the challenges
void MakeScorePictures(PictureContext& ctx);       // heading, labels, marker and digits
void MakeBlackboards(PictureContext& ctx);         // the lessons of the practice stage
