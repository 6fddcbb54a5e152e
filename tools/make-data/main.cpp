// make-data: builds the shipped data set from the sources in assets/.
//
//   make-data --assets DIR --out GAMEFOLDER
//
// Every source is read and checked before anything is drawn or rendered; the data set is made
// in a staging folder and moved into the game folder only when all of it succeeded.
#include "ProgramInfo.h"
#include "AudioFiles.h"
#include "MakeError.h"
#include "OutputFolder.h"
#include "Pictures.h"
#include "Score.h"
#include "SoundEffects.h"
#include "StageChunks.h"
#include "manifest/DataManifest.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Piece {
    const char* Source;    // under assets/
    const char* DataPath;  // in the game folder
    int LoopMs;            // -1: a jingle played once
};

constexpr Piece Looping(const char* source, const Data::MusicPiece& music) { return {source, music.Path, music.LoopMs}; }
constexpr Piece Jingle(const char* source, const char* dataPath) { return {source, dataPath, -1}; }

// The loop positions are the ones the game's music table sets, from the data manifest; a score
// whose @loop lands elsewhere is refused, since the music would then jump on every loop.
const Piece Pieces[] = {
    Looping("music/title.score", Data::MenuMusic),
    Looping("music/main.score", Data::MainMusic),
    Looping("music/forest.score", Data::ForestMusic),
    Jingle("sfx/gameover.score", Data::GameOverJingle),
    Jingle("sfx/clear.score", Data::ClearJingle),
    Jingle("sfx/battle-end.score", Data::BattleEndJingle),
};

constexpr double MinLoopSeconds = 40.0;

std::string ReadFontFamily(const std::string& assets) {
    std::string path = assets + "/font.txt";
    std::ifstream in(path);
    std::string family;
    if (!in || !std::getline(in, family) || family.empty()) throw MakeError(path, "must name the font family");
    return family;
}

struct Sources {
    std::vector<std::pair<int, ChunkTiles>> Chunks;
    std::vector<Score> Scores;
};

Sources ReadSources(const std::string& assets) {
    Sources s;
    for (const auto& c : ListChunkSources(assets + "/stages")) s.Chunks.emplace_back(c.Number, ReadChunkSource(c.Path));
    for (const auto& p : Pieces) {
        std::string path = assets + "/" + p.Source;
        Score score = ReadScoreFile(path);
        if (p.LoopMs >= 0) {
            double loopMs = score.SecondsOf(score.LoopBeat) * 1000.0;
            if (std::abs(loopMs - p.LoopMs) > 0.01)
                throw MakeError(path, "@loop lies at " + std::to_string(loopMs) + " ms, the game loops at " +
                                          std::to_string(p.LoopMs) + " ms");
            double after = score.SecondsOf(score.LengthBeats - score.LoopBeat);
            if (after < MinLoopSeconds)
                throw MakeError(path, "only " + std::to_string(after) + " s after the loop position, at least " +
                                          std::to_string(int(MinLoopSeconds)) + " s wanted");
        }
        s.Scores.push_back(std::move(score));
    }
    return s;
}

void MakeSounds(const Sources& s, OutputFolder& out) {
    for (size_t i = 0; i < std::size(Pieces); ++i) {
        const Piece& p = Pieces[i];
        bool loop = p.LoopMs >= 0;
        StereoBuffer sound = RenderScore(s.Scores[i], loop);
        if (loop) WriteOgg(sound, out.PathOf(p.DataPath), 0.1f);
        else WriteWav(sound, out.PathOf(p.DataPath));
    }
    WriteWav(SlashRingSound(), out.PathOf(Data::RingEffect));
    WriteWav(LampLightSound(), out.PathOf(Data::LampEffect));
    WriteWav(JumpStepSound(), out.PathOf(Data::JumpEffect));
    WriteMp3(BalloonPopSound(), out.PathOf(Data::BalloonPopEffect), 128);
}

void MakePictures(const std::string& assets, const std::string& fontFamily, OutputFolder& out) {
    TextPainter text(fontFamily);
    PictureContext ctx(text, out, assets);
    for (const Data::CharacterSheet& sheet : Data::Characters)
        ctx.Characters.emplace(sheet.Name, ReadCharacterSprite(assets + "/sprites", sheet.Name));
    MakeScreenBackgrounds(ctx);
    MakePlayfieldPictures(ctx);
    MakeMenuPictures(ctx);
    MakeChallengePictures(ctx);
    MakeScorePictures(ctx);
    MakeBlackboards(ctx);
    // The English twins: the playfield pictures carry no words and are not drawn again.
    ctx.Lang = Language::English;
    MakeScreenBackgrounds(ctx);
    MakeMenuPictures(ctx);
    MakeChallengePictures(ctx);
    MakeScorePictures(ctx);
    MakeBlackboards(ctx);
    ctx.CheckTwins();
}

// A FIFO or a device among the sources would stop make-data at its first read, or feed it without
// end; anything but folders and regular files (also behind a link) is refused before reading.
void RefuseSpecialFiles(const std::string& assets) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(assets, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::file_status status = fs::status(it->path(), ec);
        if (ec) throw MakeError(it->path().string(), "cannot be read: " + ec.message());
        if (!fs::is_directory(status) && !fs::is_regular_file(status))
            throw MakeError(it->path().string(), "is not a regular file or folder (a FIFO or a device is no source)");
    }
    if (ec) throw MakeError(assets, "cannot be read: " + ec.message());
}

const char* const UsageText = "usage: make-data --assets DIR --out GAMEFOLDER\n";

int Usage() {
    std::fputs(UsageText, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int answered = AnswerStandardOption(argc, argv, "make-data", UsageText); answered >= 0) return answered;
    std::string assets, outFolder;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string opt = argv[i];
        if (opt == "--assets") assets = argv[i + 1];
        else if (opt == "--out") outFolder = argv[i + 1];
        else return Usage();
    }
    if (argc % 2 == 0 || assets.empty() || outFolder.empty()) return Usage();
    auto start = std::chrono::steady_clock::now();
    try {
        RefuseSpecialFiles(assets);
        std::string fontFamily = ReadFontFamily(assets);
        Sources sources = ReadSources(assets);
        // Look the font up before anything is made, so a missing font fails at once too.
        try {
            TextPainter probe(fontFamily);
        } catch (const MakeError& e) {
            throw MakeError(assets + "/font.txt", e.what());
        }
        OutputFolder out(outFolder);
        for (const auto& [number, tiles] : sources.Chunks) WriteChunk(tiles, number, out);
        MakePictures(assets, fontFamily, out);
        MakeSounds(sources, out);
        uint64_t bytes = out.StagedBytes();
        int files = out.StagedFiles();
        out.Commit();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("make-data: %d files, %.2f MB loose, made in %.1f s (targets: under 20 MB, under 60 s)\n", files,
                    bytes / 1048576.0, seconds);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-data: %s\n", PrintableMessage(e.what()).c_str());
        return 1;
    }
}
