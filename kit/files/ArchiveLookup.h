// Maps a data path to the archive that covers it: candidate archives probed from the shortest
// leading folder down, only inside the game folder (the working directory), the last archive found
// remembered.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kit/files/Archive.h"

namespace kit {

// A data path seen from the game folder: the folder's own path exactly as the system gives it, and
// the components below it, split at both separators with "." and ".." resolved. Empty when the
// path leads outside the game folder.
struct GamePath {
    std::string Folder;
    std::vector<std::string> Components;
};
std::optional<GamePath> InsideGameFolder(const std::string& path);

class ArchiveLookup {
public:
    struct Result {
        std::shared_ptr<Archive> Covering;  // nullptr: no archive at any level
        std::vector<std::string> Rest;      // the path below the archive's directory
        std::string LoosePath;              // for when no archive covers it
    };

    Result Locate(const std::string& path);
    // A new key makes every opened archive stale: they are dropped from the cache (streams still
    // hold theirs) and the remembered one is forgotten.
    void SetKey(const char* key);

private:
    std::shared_ptr<Archive> Probe(const GamePath& path, size_t count);
    std::shared_ptr<Archive> OpenCached(const std::string& file);
    bool CoveredByRemembered(const GamePath& path) const;

    struct Opened {
        std::string File;
        std::shared_ptr<Archive> Handle;
    };
    std::mutex Mutex;
    KeyBytes Key = MakeKeyBytes(nullptr);
    std::vector<Opened> Cache;
    GamePath RememberedDir;
    std::shared_ptr<Archive> Remembered;
};

ArchiveLookup& SharedArchiveLookup();

}  // namespace kit
