// The game folder being made. Everything is written into a hidden staging folder inside it;
// only when every file is made are the data folders moved into the game folder, so the game
// never finds a half-made data set. The game's own data/ folder (scores, progress) is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path gameFolder);
    // Removes the staging folder unless Commit succeeded.
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Full staging path of a data path such as "Image/Title/BackGround.png"; its folder exists.
    std::string PathOf(const std::string& dataPath);
    // Moves Image/, Image-en/, BGM/, SE/ and Stage/ into the game folder and makes sure data/ exists.
    void Commit();
    // Bytes written into the staging folder so far.
    uint64_t StagedBytes() const;
    int StagedFiles() const;

private:
    std::filesystem::path Game;
    std::filesystem::path Staging;
    bool Committed = false;
};
