#include "OutputFolder.h"

#include "MakeError.h"
#include "manifest/DataManifest.h"
#include "kit/platform/Processes.h"

#include <vector>

namespace fs = std::filesystem;

namespace {
const char* const DataFolders[] = {Data::PictureFolder, Data::EnglishOverlayFolder, Data::MusicFolder, Data::SoundFolder,
                                   Data::ChunkFolder};
constexpr const char* StagingPrefix = ".making-";

// Staging folders of make-data runs that were killed: their process is gone. One of a run still
// going on beside this one stays.
void RemoveAbandonedStaging(const fs::path& game) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(game, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(StagingPrefix, 0) != 0) continue;
        const std::string pid = name.substr(std::string(StagingPrefix).size());
        if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!entry.is_symlink() && !platform::ProcessAlive(std::stoi(pid))) fs::remove_all(entry.path(), ec);
    }
}
}

OutputFolder::OutputFolder(fs::path gameFolder) : Game(std::move(gameFolder)) {
    std::error_code ec;
    fs::create_directories(Game, ec);
    if (ec) throw MakeError(Game.string(), "cannot be created: " + ec.message());
    // Inside the game folder, so that moving the made folders into place never crosses a file
    // system (the game folder may be a mount point of its own).
    RemoveAbandonedStaging(Game);
    Staging = Game / (StagingPrefix + std::to_string(platform::ProcessId()));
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
