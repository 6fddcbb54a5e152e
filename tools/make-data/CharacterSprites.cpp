/*
 * Builds a character's four walk cells from text pixel maps: each cell gets one frame of the named
 * leg style painted into the rows below the body, then the body drawn over it, one row lower on
 * frames 0 and 2. PixelMapReader feeds the lines of a map, skipping blanks and '#' comments while
 * counting every line, so each error names the file and line. CharacterSheet lays the four cells
 * in row 0 and their mirror images in row 1.
 */
#include "CharacterSprites.h"

#include "MakeError.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Legs are painted from row BodyRows down, so with 20 body rows they fill rows 20 to 27 of the
// cell.
constexpr int BodyRows = 20, LegRows = 8;

struct PixelMapReader {
    std::string Path;
    std::ifstream In;
    int LineNo = 0;

    explicit PixelMapReader(const std::string& path) : Path(path), In(path) {
        if (!In) throw MakeError(path, "cannot be read");
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw MakeError(Path + ":" + std::to_string(LineNo), what);
    }
    // Next line that is not empty or a comment; false at the end.
    bool Next(std::string& line) {
        while (std::getline(In, line)) {
            // Skipped lines are counted too, so the number in an error is the line in the file.
            ++LineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] != '#') return true;
        }
        return false;
    }
    std::vector<std::string> Rows(int count) {
        std::vector<std::string> rows;
        std::string line;
        while (int(rows.size()) < count) {
            if (!Next(line)) Fail("ends before " + std::to_string(count) + " pixel rows");
            // Every pixel row must be exactly CellW letters wide; comment and blank lines between
            // rows are skipped.
            if (line.size() != size_t(CellW)) Fail("pixel row is " + std::to_string(line.size()) + " wide, 20 expected");
            rows.push_back(line);
        }
        return rows;
    }
};

using LegFrames = std::array<std::vector<std::string>, 4>;

std::map<std::string, LegFrames> ReadLegs(const std::string& path) {
    PixelMapReader r(path);
    std::map<std::string, LegFrames> legs;
    std::string line;
    while (r.Next(line)) {
        std::istringstream words(line);
        std::string keyword, style;
        int frame = -1;
        if (!(words >> keyword >> style >> frame) || keyword != "legs" || frame < 0 || frame > 3)
            r.Fail("\"legs STYLE FRAME\" expected, frame 0..3");
        // A later block for the same style and frame replaces the earlier one; frames never given
        // stay empty and are refused when a sprite uses that style.
        legs[style][frame] = r.Rows(LegRows);
    }
    return legs;
}

void Paint(Canvas& cell, const std::vector<std::string>& rows, int top, const std::map<char, Rgba>& colours,
           const PixelMapReader& where) {
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < CellW; ++x) {
            char ch = rows[y][x];
            // A '.' leaves the pixel as it is, transparent in a fresh canvas; other letters
            // replace it with their colour, no blending.
            if (ch == '.') continue;
            auto it = colours.find(ch);
            if (it == colours.end()) where.Fail(std::string("letter \"") + ch + "\" has no colour");
            cell.Set(x, top + int(y), it->second);
        }
}

}  // namespace

CharacterSprite ReadCharacterSprite(const std::string& spriteFolder, const std::string& name) {
    auto legs = ReadLegs(spriteFolder + "/legs.txt");
    PixelMapReader r(spriteFolder + "/" + name + ".txt");
    std::map<char, Rgba> colours;
    std::string legStyle, line;
    std::vector<std::string> body;
    // Keywords may come in any order, colours after the body included, because painting waits
    // until the whole file is read.
    while (r.Next(line)) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "legs") {
            words >> legStyle;
            if (!legs.count(legStyle)) r.Fail("unknown leg style \"" + legStyle + "\"");
        } else if (keyword == "colour") {
            std::string letter;
            int red = -1, green = -1, blue = -1;
            words >> letter >> red >> green >> blue;
            if (letter.size() != 1 || letter == "." || red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 ||
                blue > 255)
                r.Fail("\"colour LETTER R G B\" expected");
            colours[letter[0]] = MakeRgba(red, green, blue);
        } else if (keyword == "body") {
            body = r.Rows(BodyRows);
        } else {
            r.Fail("cannot read \"" + line + "\"");
        }
    }
    if (body.empty()) r.Fail("has no body");
    if (legStyle.empty()) r.Fail("names no leg style");
    CharacterSprite sprite;
    sprite.Name = name;
    for (int f = 0; f < 4; ++f) {
        // Only the leg style the sprite names must have all four frames.
        if (legs[legStyle][f].empty()) r.Fail("leg style " + legStyle + " lacks frame " + std::to_string(f));
        Canvas& cell = sprite.WalkLeft[f];
        // A one-pixel bob on the stride frames makes the walk read at 8 frames a step.
        int bob = (f == 0 || f == 2) ? 1 : 0;
        Paint(cell, legs[legStyle][f], BodyRows, colours, r);
        // The body is painted on its own transparent canvas first, so its '.' pixels let the legs
        // beneath show through when it is drawn over them.
        Canvas upper(CellW, CellH);
        Paint(upper, body, 0, colours, r);
        cell.Draw(upper, 0, bob);
    }
    return sprite;
}

Canvas CharacterSheet(const CharacterSprite& sprite) {
    Canvas sheet(Data::CharacterCut.Width(), Data::CharacterCut.Height());
    for (int f = 0; f < 4; ++f) {
        sheet.Draw(sprite.WalkLeft[f], Data::CharacterCut.CellX(f), 0);
        // The mirrored cells go one cell height down, in the second row.
        sheet.Draw(sprite.WalkLeft[f].Mirrored(), Data::CharacterCut.CellX(f), CellH);
    }
    return sheet;
}
