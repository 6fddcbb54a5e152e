// Every picture of the data set. Each Make… function draws one group and saves it under the
// data path the game loads it from.
#pragma once

#include "Canvas.h"
#include "CharacterSprites.h"
#include "OutputFolder.h"
#include "TextPainter.h"

#include <map>
#include <string>

struct PictureContext {
    const TextPainter& Text;
    OutputFolder& Out;
    std::map<std::string, CharacterSprite> Characters;  // by name: Sayuri, Kenta, Midori, Daigo, Rinne

    void Save(const Canvas& picture, const std::string& dataPath) { WritePng(picture, Out.PathOf(dataPath)); }
};

void MakeScreenBackgrounds(PictureContext& ctx);   // title, menus, score, game over and clears
void MakePlayfieldPictures(PictureContext& ctx);   // tiles, sheets, effects, fog, darkness, sky
void MakeMenuPictures(PictureContext& ctx);        // mode select items, player pictures, signs, labels
void MakeChallengePictures(PictureContext& ctx);   // icons, names and descriptions of the challenges
void MakeScorePictures(PictureContext& ctx);       // heading, labels, marker and digits
void MakeBlackboards(PictureContext& ctx);         // the lessons of the practice stage
