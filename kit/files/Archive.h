// One opened data archive: its header and descrambled tables in memory, its file kept open for the
// entries' contents. Shared by every stream read from it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "kit/files/ArchiveFormat.h"
#include "kit/files/ArchiveKey.h"
#include "kit/files/DataStream.h"
#include "kit/platform/Files.h"

namespace kit {

// Bounds on what an archive may make the reader allocate, far above any data set of the game (its
// largest file is under 2 MB, its tables a few KB): a compressed entry expands into memory whole,
// and the tables are read whole, so a hostile archive could otherwise claim gigabytes.
inline constexpr uint64_t LargestExpandedEntry = 64ull << 20;
inline constexpr uint64_t LargestTableSize = 64ull << 20;

class Archive : public std::enable_shared_from_this<Archive> {
public:
    // nullptr when the file is missing or not a valid archive under `key` nor the fallback key.
    static std::shared_ptr<Archive> Open(const std::string& path, const KeyBytes& key);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Finds a file by its path components (UTF-8) below the archive's root.
    std::optional<FileEntry> Find(const std::vector<std::string>& components) const;
    // A stream over a file entry; nullptr when its data lie outside the archive or do not expand.
    std::unique_ptr<DataStream> OpenEntry(const FileEntry& entry) const;

    struct ListedFile {
        std::string Path;  // UTF-8, components joined by '/'
        FileEntry Entry;
    };
    // Every file of the archive; false when the directory tree is malformed or a stored name is
    // not usable as a path component.
    bool List(std::vector<ListedFile>& files) const;

    const ArchiveHeader& Header() const { return Head; }
    bool UsesFallbackKey() const { return Fallback; }
    // Identifies the file on disk, so that a replaced archive is opened afresh.
    bool SameFile(const platform::FileIdentity& identity) const;

    // Reads n bytes at a file position; false when they are not all there.
    bool ReadAt(uint64_t position, uint8_t* dst, size_t n) const;
    const KeyStream& Key() const { return Keys; }

private:
    Archive(std::unique_ptr<platform::InputFile> file, const KeyBytes& key);
    bool LoadTables();

    std::optional<DirRecord> DirAt(uint64_t offset) const;
    bool EntriesOf(const DirRecord& dir, std::vector<FileEntry>& entries) const;
    // The stored name record at `offset`: its word count and where its upper-case form starts.
    bool NameAt(uint64_t offset, uint16_t& words, const uint8_t*& upper) const;
    std::optional<FileEntry> FindIn(const DirRecord& dir, const std::string& utf8Name,
                                    bool directory) const;
    bool ListDir(const DirRecord& dir, const std::string& prefix, size_t depth,
                 std::unordered_set<uint64_t>& visited, std::vector<ListedFile>& files) const;
    std::optional<std::string> ComponentName(const FileEntry& entry) const;

    std::unique_ptr<platform::InputFile> File;
    uint64_t FileSize;
    KeyStream Keys;
    bool Fallback = false;
    ArchiveHeader Head{};
    std::vector<uint8_t> Tables;
};

}  // namespace kit
