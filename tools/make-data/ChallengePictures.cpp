#include "MakeError.h"
#include "NightLook.h"
#include "Pictures.h"

#include <fstream>
#include <sstream>

namespace {

using namespace Night;

struct Challenge {
    std::string Name, NameEnglish;
    std::vector<std::string> Lines, LinesEnglish;
    Rgba Colour;
};

// assets/challenges.txt: the texts and colours of the challenges, in Japanese and (the keywords
// ending in "-en") in English. Its promise lines are for the test that holds the texts to the
// chunks; the pictures only need the words.
std::vector<Challenge> ReadChallenges(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw MakeError(path, "cannot be read");
    std::vector<Challenge> all;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string keyword, rest;
        words >> keyword;
        std::getline(words >> std::ws, rest);
        auto fail = [&](const std::string& what) { throw MakeError(path + ":" + std::to_string(number), what); };
        if (keyword == "challenge") {
            if (rest != std::to_string(all.size())) fail("challenge " + std::to_string(all.size()) + " expected");
            all.push_back(Challenge{"", "", {}, {}, Paper});
        } else if (all.empty()) {
            fail("\"challenge 0\" expected first");
        } else if (keyword == "name") {
            all.back().Name = rest;
        } else if (keyword == "name-en") {
            all.back().NameEnglish = rest;
        } else if (keyword == "line") {
            all.back().Lines.push_back(rest);
        } else if (keyword == "line-en") {
            all.back().LinesEnglish.push_back(rest);
        } else if (keyword == "colour") {
            int r = -1, g = -1, b = -1;
            std::istringstream(rest) >> r >> g >> b;
            if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) fail("\"colour R G B\" expected");
            all.back().Colour = MakeRgba(r, g, b);
        } else if (keyword != "promise") {
            fail("cannot read \"" + line + "\"");
        }
    }
    if (all.size() != Data::ChallengeCount)
        throw MakeError(path, std::to_string(Data::ChallengeCount) + " challenges expected, " +
                                  std::to_string(all.size()) + " found");
    for (size_t k = 0; k < all.size(); ++k)
        if (all[k].Name.empty() || all[k].Lines.size() != 2 || all[k].NameEnglish.empty() ||
            all[k].LinesEnglish.size() != 2)
            throw MakeError(path, "challenge " + std::to_string(k) + " needs a name and two lines in each language");
    return all;
}

// Icons are drawn at scale 1.6 over a red disc of radius 21 that marks the cursor. The badge keeps
// inside a radius of 10 (16 on the screen), so a red ring of 5 pixels shows around it. The list
// tints a cleared icon (255, 255, 150): the wide white rim then turns gold, like a medal, while the
// badge colours, low in blue, keep their hue.
void Icon(PictureContext& ctx, const Challenge& ch, int k) {
    std::string path = Data::ChallengeIcons.PathAt(k);
    Composition c(path, 32, 32, Box{6, 6, 20, 20});
    Canvas& art = c.Art();
    art.FillCircle(16, 16, 10, MakeRgba(60, 40, 30));
    art.FillCircle(16, 16, 9.2, MakeRgba(250, 250, 255));
    art.FillCircle(16, 16, 7.2, MixRgba(ch.Colour, MakeRgba(60, 40, 30), 0.4));
    art.FillCircle(16, 16, 6.4, ch.Colour);
    art.FillCircle(14, 13, 2.5, MixRgba(ch.Colour, MakeRgba(255, 255, 255), 0.5));
    c.Text(ctx.Text, "number", std::to_string(k + 1), Box{9, 10, 14, 12}, TextStyle{12, 1, MakeRgba(40, 20, 10)});
    ctx.Save(c, path);
}

}  // namespace

void MakeChallengePictures(PictureContext& ctx) {
    const std::string source = ctx.Assets + "/challenges.txt";
    std::vector<Challenge> challenges = ReadChallenges(source);
    for (int k = 0; k < Data::ChallengeNames.Count; ++k) try {
        const Challenge& ch = challenges[size_t(k)];
        Icon(ctx, ch, k);

        // The name sits at (320, 170) under the heading, the description at (320, 245) above
        // the two rows of icons at y 330 and 415.
        std::string namePath = Data::ChallengeNames.PathAt(k);
        Composition name(namePath, 400, 40, Box{0, 0, 400, 40});
        name.Text(ctx.Text, "name", std::to_string(k + 1) + ". " + ctx.Words(ch.Name, ch.NameEnglish), Box{0, 2, 400, 36},
                  TextStyle{16, 2, ch.Colour, MakeRgba(10, 10, 30)});
        ctx.Save(name, namePath);

        std::string scriptPath = Data::ChallengeScripts.PathAt(k);
        Composition script(scriptPath, 520, 84, Box{6, 6, 508, 72});
        Panel(script.Art(), 0, 0, 520, 84, MakeRgba(14, 16, 56, 220), ch.Colour);
        const std::vector<std::string>& lines = ctx.Lang == Language::Japanese ? ch.Lines : ch.LinesEnglish;
        script.Text(ctx.Text, "line 1", lines[0], Box{10, 14, 500, 24}, TextStyle{16, 1, Paper});
        script.Text(ctx.Text, "line 2", lines[1], Box{10, 44, 500, 24}, TextStyle{16, 1, Paper});
        ctx.Save(script, scriptPath);
    } catch (const MakeError& e) {
        // The words come from the source file: name it, so that a text too long is found there.
        throw MakeError(source + ": challenge " + std::to_string(k), e.what());
    }
}
