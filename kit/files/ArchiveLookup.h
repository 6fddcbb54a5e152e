// Maps a data path to the archive that covers it: the path made absolute, candidate archives
// probed from the shortest leading directory down, the last archive found remembered.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/files/Archive.h"

namespace kit {

// Splits on both separators and resolves "." and ".." against the working directory.
std::vector<std::string> AbsoluteComponents(const std::string& path);

class ArchiveLookup {
public:
    struct Result {
        std::shared_ptr<Archive> Covering;  // nullptr: no archive at any level
        std::vector<std::string> Rest;      // the path below the archive's directory
        std::string LoosePath;              // the absolute path, for when no archive covers it
    };

    Result Locate(const std::string& path);
    // A new key makes every opened archive stale: they are dropped from the cache (streams still
    // hold theirs) and the remembered one is forgotten.
    void SetKey(const char* key);

private:
    std::shared_ptr<Archive> Probe(const std::vector<std::string>& directory);
    std::shared_ptr<Archive> OpenCached(const std::string& file);

    struct Opened {
        std::string File;
        std::shared_ptr<Archive> Handle;
    };
    std::mutex Mutex;
    KeyBytes Key = MakeKeyBytes(nullptr);
    std::vector<Opened> Cache;
    std::vector<std::string> RememberedDir;
    std::shared_ptr<Archive> Remembered;
};

ArchiveLookup& SharedArchiveLookup();

}  // namespace kit
