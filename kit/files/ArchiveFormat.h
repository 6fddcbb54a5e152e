// The fixed layout of a data archive: header, file entries, directory records, name records.
// Shared by the reader and the archive writer so both agree on every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kit {

inline constexpr uint16_t ArchiveMagic = 0x5844;  // 'D', 'X'
inline constexpr uint16_t NewestArchiveVersion = 6;
inline constexpr uint64_t DirectoryAttribute = 0x10;
inline constexpr size_t LargestHeaderSize = 48;
inline constexpr size_t CompressedHeadSize = 9;

// Field widths and record sizes of one archive version.
struct ArchiveLayout {
    uint16_t Version;  // 0 is read as 1
    size_t HeaderSize;
    size_t FieldSize;  // 4 or 8
    size_t EntrySize;  // 40, 44 or 64
    size_t DirRecordSize;
    bool HasStoredSize;
    bool HasCodePage;
    // Versions 5 and 6 restart the key position at each table block and data block.
    bool KeyFromBlockStart;

    uint64_t AllOnes() const { return FieldSize == 8 ? ~uint64_t{0} : 0xFFFFFFFFu; }
    static ArchiveLayout ForVersion(uint16_t version);
};

struct ArchiveHeader {
    ArchiveLayout Layout;
    uint64_t TableSize;
    uint64_t DataStart;
    uint64_t TablesStart;
    uint64_t FileTableOffset;
    uint64_t DirTableOffset;
    uint32_t CodePage;
};

// Parses a descrambled header; nullopt when the magic or the version is wrong or the bytes run
// short.
std::optional<ArchiveHeader> ParseHeader(const uint8_t* bytes, size_t size);
// The header bytes of `header` (Layout.HeaderSize of them), before scrambling.
std::string WriteHeader(const ArchiveHeader& header);

struct FileEntry {
    uint64_t NameOffset;
    uint64_t Attributes;
    uint64_t DataOffset;
    uint64_t DataSize;
    uint64_t StoredSize;  // all ones: stored uncompressed
    bool IsDirectory() const { return Attributes & DirectoryAttribute; }
};

struct DirRecord {
    uint64_t OwnEntry;
    uint64_t ParentDir;
    uint64_t EntryCount;
    uint64_t FirstEntry;
};

// `bytes` must hold layout.EntrySize / layout.DirRecordSize bytes.
FileEntry ParseFileEntry(const ArchiveLayout& layout, const uint8_t* bytes);
DirRecord ParseDirRecord(const ArchiveLayout& layout, const uint8_t* bytes);
std::string WriteFileEntry(const ArchiveLayout& layout, const FileEntry& entry);
std::string WriteDirRecord(const ArchiveLayout& layout, const DirRecord& record);

bool IsCompressed(const ArchiveLayout& layout, const FileEntry& entry);

// Little-endian field access.
uint64_t LoadField(const uint8_t* bytes, size_t size);
void AppendField(std::string& out, uint64_t value, size_t size);

}  // namespace kit
