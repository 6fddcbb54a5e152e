// The data set in one table: every file that the game loads, make-data writes and the tests check,
// by the path the game asks for; for a picture cut into cells, the cut; for a piece of music, the
// position it loops back to. make-data draws each sheet in the size of its cut and refuses a score
// whose loop lands elsewhere, so the game and its data cannot drift apart. A new file is a new line
// here, read by all three.
//
// This folder sits below every other one and includes nothing of them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Data {

// How a picture is cut: Count cells, left to right and top to bottom, in a grid of
// Columns x Rows cells of CellW x CellH pixels from the top left corner.
struct CellCut {
    int Count, Columns, Rows, CellW, CellH;

    constexpr int Width() const { return Columns * CellW; }
    constexpr int Height() const { return Rows * CellH; }
    // Top left corner of cell `index` in the picture.
    constexpr int CellX(int index) const { return index % Columns * CellW; }
    constexpr int CellY(int index) const { return index / Columns * CellH; }
};

struct CellSheet {
    const char* Path;
    CellCut Cut;
};

// Files told apart by a number: Format holds one integer conversion; the set is the numbers
// First .. First + Count - 1.
struct NumberedFiles {
    const char* Format;
    int First, Count;

    std::string PathOf(int number) const {
        char path[128];
        std::snprintf(path, sizeof path, Format, number);
        return path;
    }
    // The path of the set's `index`-th file, counted from 0.
    std::string PathAt(int index) const { return PathOf(First + index); }
};

struct MusicPiece {
    const char* Path;
    int32_t LoopMs;  // where the piece goes on after its end, from its start
};

struct CharacterSheet {
    const char* Name;  // also the name of the character's sprite source
    const char* Path;
};

// ---- folders and archives
// The folders of the data set. Each may be shipped packed as an archive of the same name with
// ArchiveSuffix beside it.
inline constexpr const char* PictureFolder = "Image";
inline constexpr const char* MusicFolder = "BGM";
inline constexpr const char* SoundFolder = "SE";
inline constexpr const char* ChunkFolder = "Stage";
inline constexpr const char* GameFolders[] = {PictureFolder, MusicFolder, SoundFolder, ChunkFolder};
// The English pictures: a twin of every picture with words, looked for here first.
inline constexpr const char* EnglishOverlayFolder = "Image-en";
inline constexpr const char* ArchiveSuffix = ".DXA";

inline std::string ArchiveOf(const char* folder) { return std::string(folder) + ArchiveSuffix; }
// Whether a data path lies in `folder` ("BGM/..." in "BGM").
inline bool InFolder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// ---- the player's files, written by the game
inline constexpr const char* SaveFolder = "data";
inline constexpr const char* OnePlayerScores = "data/HitoriScore.kmr";
inline constexpr const char* TwoPlayerScores = "data/HutariScore.kmr";
inline constexpr const char* SharedScores = "data/UnionScore.kmr";  // cooperation and challenges
inline constexpr const char* ChallengeProgress = "data/Challenge.kmr";
inline constexpr const char* SaveFiles[] = {OnePlayerScores, TwoPlayerScores, SharedScores, ChallengeProgress};

// ---- stage chunks
inline constexpr const char* ChunkFormat = "Stage/Stage%02d.txt";
inline constexpr NumberedFiles RandomChunks{ChunkFormat, 0, 36};     // drawn at random in a run
inline constexpr NumberedFiles TutorialChunks{ChunkFormat, 100, 7};  // the first challenge, in order
inline std::string ChunkPath(int number) { return NumberedFiles{ChunkFormat, number, 1}.PathAt(0); }

// ---- music: the game's music entries in order (menus, main game, the forest challenge)
inline constexpr MusicPiece MenuMusic{"BGM/アクムノハジマリ.OGG", 8000};
inline constexpr MusicPiece MainMusic{"BGM/悪魔ごっこ(仮).OGG", 24000};
inline constexpr MusicPiece ForestMusic{"BGM/忍びの森の武者修行.ogg", 0};
inline constexpr MusicPiece Music[] = {MenuMusic, MainMusic, ForestMusic};

// ---- sounds, each played once
inline constexpr const char* GameOverJingle = "SE/ゲームオーバー.WAV";
inline constexpr const char* ClearJingle = "SE/アクムノオワリ.WAV";
inline constexpr const char* BattleEndJingle = "SE/戦闘終了.wav";
inline constexpr const char* Jingles[] = {GameOverJingle, ClearJingle, BattleEndJingle};
inline constexpr const char* RingEffect = "SE/雪の結晶.WAV";  // a slash breaks a block
inline constexpr const char* LampEffect = "SE/必殺技スタンバイ.WAV";
inline constexpr const char* JumpEffect = "SE/踏み込み.wav";
inline constexpr const char* BalloonPopEffect = "SE/Balloon-Pop01-1.mp3";
inline constexpr const char* Effects[] = {RingEffect, LampEffect, JumpEffect, BalloonPopEffect};

// ---- pictures: title and configuration
inline constexpr const char* TitleBackground = "Image/Title/BackGround.png";
inline constexpr const char* TitlePrompt = "Image/Title/TitlePause.png";
inline constexpr NumberedFiles ConfigPlayerSigns{"Image/Config/player_sign/player_sign%d_big.png", 1, 4};
inline constexpr NumberedFiles ConfigItems{"Image/Config/config_item/config_item%d.png", 0, 7};

// ---- pictures: the menus
inline constexpr const char* ModeSelectBackground = "Image/ModeSelect/BackGround.png";
inline constexpr const char* GameStartCard = "Image/ModeSelect/GameStart.png";
inline constexpr const char* CooperationCard = "Image/ModeSelect/Config.png";
inline constexpr const char* ControlsCard = "Image/ModeSelect/Option.png";
inline constexpr const char* ChallengeCard = "Image/ModeSelect/Challenge.png";
inline constexpr const char* MenuCards[] = {GameStartCard, CooperationCard, ControlsCard, ChallengeCard};
inline constexpr const char* OnePlayerCard = "Image/ModeSelect/NomalMode/hitori.png";
inline constexpr const char* TwoPlayerCard = "Image/ModeSelect/NomalMode/hutari.png";
inline constexpr const char* MenuArrow = "Image/ModeSelect/Arrow.png";
inline constexpr NumberedFiles ModeSelectPlayerSigns{"Image/ModeSelect/player_sign/player_sign%d_big.png", 1, 4};
inline constexpr NumberedFiles CooperationCharacters{"Image/ModeSelect/CooperationMode/char%d.png", 1, 5};
// The challenges, an icon, a name and a description each (and a text in assets/challenges.txt).
inline constexpr int ChallengeCount = 10;
inline constexpr NumberedFiles ChallengeIcons{"Image/ModeSelect/ChallengeMode/Number/icon%d.png", 181, ChallengeCount};
inline constexpr NumberedFiles ChallengeNames{"Image/ModeSelect/ChallengeMode/Name/Name%d.png", 0, ChallengeCount};
inline constexpr NumberedFiles ChallengeScripts{"Image/ModeSelect/ChallengeMode/Script/Script%d.png", 0, ChallengeCount};

// ---- pictures: the score tables and the end of a run
inline constexpr const char* ScoreBackground = "Image/Score/BackGround.png";
inline constexpr CellCut DigitCut{10, 10, 1, 20, 33};  // the digits 0..9
inline constexpr CellSheet NewestDigits{"Image/Score/suuji.png", DigitCut};
inline constexpr CellSheet OtherDigits{"Image/Score/suuji2.png", DigitCut};
inline constexpr const char* ScoreHeading = "Image/Score/Element.png";
inline constexpr const char* OnePlayerLabel = "Image/Score/hitori.png";
inline constexpr const char* TwoPlayerLabel = "Image/Score/hutari.png";
inline constexpr const char* SharedLabel = "Image/Score/union.png";
// The score tables: the file of each and the label the score screen shows above it.
struct ScoreTableFiles {
    const char* Path;
    const char* Label;
};
inline constexpr ScoreTableFiles ScoreTables[] = {
    {OnePlayerScores, OnePlayerLabel}, {TwoPlayerScores, TwoPlayerLabel}, {SharedScores, SharedLabel}};
inline constexpr const char* NewestMarker = "Image/Score/konkai.png";
inline constexpr const char* GameOverBackground = "Image/GameOver/BackGround.png";
inline constexpr const char* GameClearBackground = "Image/GameClear/BackGround.png";
inline constexpr const char* RinneClearBackground = "Image/GameClear/Rinne.png";

// ---- pictures: the playfield
inline constexpr const char* PlayfieldBackground = "Image/MainGame/BackGround.png";
inline constexpr const char* Darkness = "Image/MainGame/Dark.png";
inline constexpr const char* Fog = "Image/MainGame/pipo-fog004a.png";
inline constexpr NumberedFiles Blackboards{"Image/MainGame/black_board/black_board%d.png", 0, 5};
inline constexpr CellSheet Chips{"Image/MainGame/Chip/Normal.png", {12, 3, 4, 32, 32}};  // one per tile code
inline constexpr CellSheet Balloons{"Image/MainGame/Effect/balloon.png", {6, 6, 1, 32, 32}};
inline constexpr CellSheet Photon{"Image/MainGame/Effect/photon/photon.png", {10, 5, 3, 120, 120}};
inline constexpr CellSheet Slash{"Image/MainGame/Effect/slash/slash.png", {9, 9, 1, 120, 120}};
// Every character sheet: row 0 walks left, row 1 walks right.
inline constexpr CellCut CharacterCut{16, 4, 4, 20, 28};
inline constexpr CharacterSheet Sayuri{"Sayuri", "Image/MainGame/Character/Sayuri.png"};
inline constexpr CharacterSheet Kenta{"Kenta", "Image/MainGame/Character/Kenta.png"};
inline constexpr CharacterSheet Midori{"Midori", "Image/MainGame/Character/Midori.png"};
inline constexpr CharacterSheet Daigo{"Daigo", "Image/MainGame/Character/Daigo.png"};
inline constexpr CharacterSheet Rinne{"Rinne", "Image/MainGame/Character/Rinne.png"};
inline constexpr CharacterSheet Characters[] = {Sayuri, Kenta, Midori, Daigo, Rinne};

}  // namespace Data
