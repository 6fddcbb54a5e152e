#include "OutputFolder.h"

#include "MakeError.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const char* const DataFolders[] = {"Image", "Image-en", "BGM", "SE", "Stage"};
}

OutputFolder::OutputFolder(fs::path gameFolder) : Game(std::move(gameFolder)) {
    std::error_code ec;
    fs::create_directories(Game, ec);
    if (ec) throw MakeError(Game.string(), "cannot be created: " + ec.message());
    Staging = Game.parent_path() / (Game.filename().string() + ".making-" + std::to_string(getpid()));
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
    fs::path old = Staging / ".replaced";
    fs::create_directories(old, ec);
    for (const char* name : DataFolders) {
        if (!fs::exists(Staging / name)) throw MakeError((Staging / name).string(), "was not made");
        // An archive from an earlier packing would shadow the fresh loose folder.
        fs::remove(Game / (std::string(name) + ".DXA"), ec);
        if (fs::exists(Game / name)) {
            fs::rename(Game / name, old / name, ec);
            if (ec) throw MakeError((Game / name).string(), "cannot be replaced: " + ec.message());
        }
        fs::rename(Staging / name, Game / name, ec);
        if (ec) throw MakeError((Game / name).string(), "cannot be put in place: " + ec.message());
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
