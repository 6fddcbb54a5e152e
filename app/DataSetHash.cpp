/*
 * Folds every game folder of a data set into one 64-bit hash of the FNV-1a kind, threading a
 * single hash value through MixFolder, MixFile and MixName. A folder counts as its archive file
 * when one is present, else as its loose files sorted by path. Each file enters as its relative
 * name followed by its bytes. The result also depends on the order of Data::GameFolders.
 */
#include "app/DataSetHash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "manifest/DataManifest.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t FnvOffset = 14695981039346656037ull;
constexpr uint64_t FnvPrime = 1099511628211ull;

void Mix(uint64_t& hash, const char* bytes, size_t count) {
    // Each byte is XORed in and then multiplied by the prime, the FNV-1a order.
    for (size_t k = 0; k < count; ++k) hash = (hash ^ static_cast<uint8_t>(bytes[k])) * FnvPrime;
}

// A name goes in with its length, so that names and contents never run into each other.
void MixName(uint64_t& hash, const std::string& name) {
    const uint64_t length = name.size();
    // The length goes in as its raw bytes, in the host's byte order.
    Mix(hash, reinterpret_cast<const char*>(&length), sizeof length);
    Mix(hash, name.data(), name.size());
}

void MixFile(uint64_t& hash, const std::string& name, const fs::path& file) {
    MixName(hash, name);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chunk(1 << 16);
    // A short last read fails but still sets gcount, so the tail is mixed. For example, a
    // 70000-byte file is read as 65536 bytes and then 4464 bytes. A file that cannot be opened
    // adds only its name.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
        Mix(hash, chunk.data(), static_cast<size_t>(in.gcount()));
}

void MixFolder(uint64_t& hash, const fs::path& dataDir, const char* folder) {
    std::error_code error;
    // An archive stands for the whole folder, and loose files beside it are not hashed.
    if (const fs::path archive = dataDir / Data::ArchiveOf(folder); fs::is_regular_file(archive, error)) {
        MixFile(hash, Data::ArchiveOf(folder), archive);
        return;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dataDir / folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    // The order a folder lists its files in is the file system's, not the data set's.
    std::sort(files.begin(), files.end());
    // generic_string writes forward slashes, so every platform spells a file's name the same way.
    for (const fs::path& file : files) MixFile(hash, fs::relative(file, dataDir, error).generic_string(), file);
    // An empty folder and a missing one hash alike.
    if (files.empty()) MixName(hash, std::string("no ") + folder);
}

}  // namespace

uint64_t DataSetHash(const std::string& dataDir) {
    uint64_t hash = FnvOffset;
    for (const char* folder : Data::GameFolders) MixFolder(hash, fs::path(dataDir), folder);
    return hash;
}
