// Every picture of the data set. Each Make… function draws one group and saves it under the
// data path the game loads it from.
#pragma once

#include "Canvas.h"
#include "CharacterSprites.h"
#include "Layout.h"
#include "OutputFolder.h"
#include "TextPainter.h"

#include <map>
#include <string>

struct PictureContext {
    const TextPainter& Text;
    OutputFolder& Out;
    std::string Assets;  // the sources folder, for pictures made from text files there
    std::map<std::string, CharacterSprite> Characters;  // by name: Sayuri, Kenta, Midori, Daigo, Rinne

    void Save(const Canvas& picture, const std::string& dataPath) { WritePng(picture, Out.PathOf(dataPath)); }
    // Checks the layout first: a picture whose text touches another element is never written.
    void Save(const Composition& picture, const std::string& dataPath) {
        picture.Check();
        Save(picture.Result(), dataPath);
    }
    // For a picture the game shows only below scale 1: drawn on the screen grid, saved spread to
    // the size that the kit shrinks back to exactly that grid.
    void SaveSpread(const Composition& picture, const std::string& dataPath, int width, int height) {
        picture.Check();
        Save(SpreadForScale(picture.Result(), width, height), dataPath);
    }
};

void MakeScreenBackgrounds(PictureContext& ctx);   // title, menus, score, game over and clears
void MakePlayfieldPictures(PictureContext& ctx);   // tiles, sheets, effects, fog, darkness, sky
void MakeMenuPictures(PictureContext& ctx);        // mode select items, player pictures, signs, labels
void MakeChallengePictures(PictureContext& ctx);   // icons, names and descriptions of the challenges
void MakeScorePictures(PictureContext& ctx);       // heading, labels, marker and digits
void MakeBlackboards(PictureContext& ctx);         // the lessons of the practice stage
void MakePausePicture(PictureContext& ctx);        // over the paused main game
