#include "OutputFolder.h"

#include "MakeError.h"
#include "manifest/DataManifest.h"

#include <unistd.h>

#include <vector>

namespace fs = std::filesystem;

namespace {
const char* const DataFolders[] = {Data::PictureFolder, Data::EnglishOverlayFolder, Data::MusicFolder, Data::SoundFolder,
                                   Data::ChunkFolder};
}

OutputFolder::OutputFolder(fs::path gameFolder) : Game(std::move(gameFolder)) {
    std::error_code ec;
    fs::create_directories(Game, ec);
    if (ec) throw MakeError(Game.string(), "cannot be created: " + ec.message());
    // Inside the game folder, so that moving the made folders into place never crosses a file
    // system (the game folder may be a mount point of its own).
    Staging = Game / (".making-" + std::to_string(getpid()));
    fs::remove_all(Staging, ec);
    fs::create_directories(Staging, ec);
    if (ec) throw MakeError(Staging.string(), "cannot be created: " + ec.message());
}

OutputFolder::~OutputFolder() {
    std::error_code ec;
    if (!Committed) fs::remove_all(Staging, ec);
}

std::string OutputFolder::PathOf(const std::string& dataPath) {
    fs::path full = Staging / fs::u8path(dataPath);
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    if (ec) throw MakeError(full.parent_path().string(), "cannot be created: " + ec.message());
    return full.string();
}

void OutputFolder::Commit() {
    std::error_code ec;
    const fs::path old = Staging / ".replaced";
    fs::create_directories(old, ec);
    for (const char* name : DataFolders)
        if (!fs::exists(Staging / name)) throw MakeError((Staging / name).string(), "was not made");
    for (const char* name : DataFolders) {
        // The old folder and an archive from an earlier packing (which would shadow the fresh
        // folder) are set aside, not deleted, until the new folder is in place.
        const std::vector<std::string> previous = {name, Data::ArchiveOf(name)};
        for (const std::string& entry : previous) {
            if (!fs::exists(fs::symlink_status(Game / entry))) continue;
            fs::rename(Game / entry, old / entry, ec);
            if (ec) throw MakeError((Game / entry).string(), "cannot be replaced: " + ec.message());
        }
        fs::rename(Staging / name, Game / name, ec);
        if (ec) {
            const std::string why = ec.message();
            for (const std::string& entry : previous) fs::rename(old / entry, Game / entry, ec);
            throw MakeError((Game / name).string(), "cannot be put in place: " + why);
        }
    }
    fs::create_directories(Game / "data", ec);
    if (ec) throw MakeError((Game / "data").string(), "cannot be created: " + ec.message());
    Committed = true;
    fs::remove_all(Staging, ec);
}

uint64_t OutputFolder::StagedBytes() const {
    uint64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Staging))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

int OutputFolder::StagedFiles() const {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Staging))
        if (entry.is_regular_file()) ++count;
    return count;
}
