/*
 * Reads a keyed archive file. Opening reads the header and the whole table block once and applies
 * the key stream to them; directory records, file entries and names are then parsed from that
 * block on demand, and each offset is bounds-checked before use. Lookup walks one path component
 * per directory level and matches names by word count, sum and Upper bytes. Listing recurses
 * through the tree with limits on depth and count. Stored entries are streamed from the file;
 * compressed ones are decoded into memory.
 */
#include "kit/files/Archive.h"

#include <algorithm>

#include "kit/files/ArchiveName.h"
#include "kit/files/ArchiveStreams.h"
#include "kit/files/CodePage.h"
#include "kit/files/Decompressor.h"

namespace kit {

namespace {

// a + b <= limit without overflowing.
bool FitsWithin(uint64_t a, uint64_t b, uint64_t limit) { return a <= limit && b <= limit - a; }

// Deeper trees are taken as malformed: the listing recurses once per level and builds each path.
constexpr size_t MaxListDepth = 256;

// A listed name must be a single path component: not empty, not . or .., and holding no slash,
// backslash or NUL. The explicit length 3 keeps the NUL in the search set.
bool UsableComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

// File must be non-null: its size is read once here and bounds every later read.
Archive::Archive(std::unique_ptr<platform::InputFile> file, const KeyBytes& key)
    : File(std::move(file)), FileSize(static_cast<uint64_t>(File->Size())), Keys(key) {}

Archive::~Archive() = default;

// Returns null when the path does not open as a regular file, or when the header or tables fail to
// load. Shared ownership lets stored-entry streams keep the archive alive through
// shared_from_this.
std::shared_ptr<Archive> Archive::Open(const std::string& path, const KeyBytes& key) {
    auto file = platform::InputFile::OpenRegular(path);
    if (!file) return nullptr;
    std::shared_ptr<Archive> archive(new Archive(std::move(file), key));
    if (!archive->LoadTables()) return nullptr;
    return archive;
}

bool Archive::SameFile(const platform::FileIdentity& identity) const { return File->Id() == identity; }

// Fails without reading when the range passes the end of the file, and also fails on a short read.
bool Archive::ReadAt(uint64_t position, uint8_t* dst, size_t n) const {
    if (!FitsWithin(position, n, FileSize)) return false;
    return File->ReadAt(static_cast<int64_t>(position), dst, n) == n;
}

bool Archive::LoadTables() {
    uint8_t raw[LargestHeaderSize] = {};
    // A file shorter than the header buffer is read whole, and the rest of raw stays zero.
    const size_t headerBytes = static_cast<size_t>(std::min<uint64_t>(FileSize, sizeof raw));
    if (!ReadAt(0, raw, headerBytes)) return false;
    uint8_t bytes[LargestHeaderSize];
    std::copy(raw, raw + sizeof raw, bytes);
    Keys.Apply(bytes, headerBytes, 0);
    // A file under two bytes cannot hold the magic, so it also takes this path. Here the header is
    // parsed from the raw bytes as they are, and the fallback key stays in use for the tables and
    // the entries.
    if (headerBytes < 2 || LoadField(bytes, 2) != ArchiveMagic) {
        Keys = KeyStream(FallbackKeyBytes());
        Fallback = true;
        std::copy(raw, raw + sizeof raw, bytes);
    }
    auto header = ParseHeader(bytes, headerBytes);
    if (!header) return false;
    Head = *header;
    const ArchiveLayout& layout = Head.Layout;
    // Every table offset is checked against the block once here; records are checked as read.
    if (!FitsWithin(Head.TablesStart, Head.TableSize, FileSize) || Head.DataStart > FileSize ||
        Head.FileTableOffset > Head.TableSize || Head.DirTableOffset > Head.TableSize ||
        !FitsWithin(Head.DirTableOffset, layout.DirRecordSize, Head.TableSize) ||
        Head.TableSize > LargestTableSize)
        return false;
    Tables.resize(static_cast<size_t>(Head.TableSize));
    if (!ReadAt(Head.TablesStart, Tables.data(), Tables.size())) return false;
    // The key stream starts at 0 when the layout keys from the block's start; otherwise it starts
    // at the block's offset in the file.
    Keys.Apply(Tables.data(), Tables.size(), layout.KeyFromBlockStart ? 0 : Head.TablesStart);
    return true;
}

// The offset is relative to the directory table. The first test keeps DirTableOffset + offset from
// overflowing before the full-record check. Example: with TableSize 1000, DirTableOffset 900 and a
// 16-byte record, offset 84 fits (984 + 16 = 1000), but 85 does not.
std::optional<DirRecord> Archive::DirAt(uint64_t offset) const {
    const ArchiveLayout& layout = Head.Layout;
    if (offset > Head.TableSize - Head.DirTableOffset) return std::nullopt;
    if (!FitsWithin(Head.DirTableOffset + offset, layout.DirRecordSize, Head.TableSize))
        return std::nullopt;
    return ParseDirRecord(layout, Tables.data() + Head.DirTableOffset + offset);
}

// FirstEntry is a byte offset into the file table. The count is checked by division, so count ×
// EntrySize cannot overflow. Example: with a 100-byte file table, FirstEntry 40 and EntrySize 24,
// at most 2 entries fit.
bool Archive::EntriesOf(const DirRecord& dir, std::vector<FileEntry>& entries) const {
    const ArchiveLayout& layout = Head.Layout;
    const uint64_t fileTableSize = Head.TableSize - Head.FileTableOffset;
    if (dir.FirstEntry > fileTableSize) return false;
    if (dir.EntryCount > (fileTableSize - dir.FirstEntry) / layout.EntrySize) return false;
    entries.clear();
    entries.reserve(static_cast<size_t>(dir.EntryCount));
    const uint8_t* first = Tables.data() + Head.FileTableOffset + dir.FirstEntry;
    for (uint64_t i = 0; i < dir.EntryCount; ++i)
        entries.push_back(ParseFileEntry(layout, first + i * layout.EntrySize));
    return true;
}

// A name record is a 4-byte head, then 4 × words bytes of Upper, then as many written bytes,
// making 8 × words bytes past the head. Head bytes 0–1 hold the word count, and bytes 2–3 hold the
// sum that FindIn compares.
bool Archive::NameAt(uint64_t offset, uint16_t& words, const uint8_t*& upper) const {
    if (!FitsWithin(offset, 4, Head.TableSize)) return false;
    words = static_cast<uint16_t>(LoadField(Tables.data() + offset, 2));
    if (!FitsWithin(offset + 4, 8 * uint64_t{words}, Head.TableSize)) return false;
    upper = Tables.data() + offset + 4;
    return true;
}

// Encodes the wanted name in the archive's code page, then tests each entry of the wanted kind by
// word count, sum and Upper bytes, cheapest first. An entry whose name record is out of bounds is
// skipped rather than failing the search. The first match is returned.
std::optional<FileEntry> Archive::FindIn(const DirRecord& dir, const std::string& utf8Name,
                                         bool directory) const {
    std::string encoded;
    if (!FromUtf8(utf8Name, Head.CodePage, encoded)) return std::nullopt;
    const ArchiveName wanted = ArchiveName::Make(encoded, Head.CodePage);
    std::vector<FileEntry> entries;
    if (!EntriesOf(dir, entries)) return std::nullopt;
    for (const FileEntry& entry : entries) {
        if (entry.IsDirectory() != directory) continue;
        uint16_t words;
        const uint8_t* upper;
        if (!NameAt(entry.NameOffset, words, upper)) continue;
        if (words != wanted.Words || LoadField(upper - 2, 2) != wanted.Sum) continue;
        // Guards the byte comparison below, so it never reads past the stored Upper bytes.
        if (4 * size_t{words} != wanted.Upper.size()) continue;
        if (std::equal(wanted.Upper.begin(), wanted.Upper.end(), upper,
                       [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }))
            return entry;
    }
    return std::nullopt;
}

// Starts at the root, which is offset 0. Each component but the last must name a directory, whose
// DataOffset is its record's offset in the directory table. The last component must name a file.
// An empty path finds nothing.
std::optional<FileEntry> Archive::Find(const std::vector<std::string>& components) const {
    if (components.empty()) return std::nullopt;
    auto dir = DirAt(0);
    for (size_t i = 0; dir && i + 1 < components.size(); ++i) {
        auto sub = FindIn(*dir, components[i], true);
        if (!sub) return std::nullopt;
        dir = DirAt(sub->DataOffset);
    }
    if (!dir) return std::nullopt;
    return FindIn(*dir, components.back(), false);
}

std::unique_ptr<DataStream> Archive::OpenEntry(const FileEntry& entry) const {
    const ArchiveLayout& layout = Head.Layout;
    if (!FitsWithin(Head.DataStart, entry.DataOffset, FileSize)) return nullptr;
    const uint64_t start = Head.DataStart + entry.DataOffset;
    const uint64_t keyStart = layout.KeyFromBlockStart ? entry.DataSize : start;
    if (!IsCompressed(layout, entry)) {
        if (!FitsWithin(start, entry.DataSize, FileSize)) return nullptr;
        return std::make_unique<StoredEntryStream>(shared_from_this(), start, entry.DataSize,
                                                   keyStart);
    }
    // Bound both buffers by what the file can hold before allocating either.
    if (entry.StoredSize < CompressedHeadSize || !FitsWithin(start, entry.StoredSize, FileSize))
        return nullptr;
    // The expanded size is capped outright and by a ratio to the payload past the compressed head,
    // so a tiny block cannot demand a huge buffer. Example: StoredSize = CompressedHeadSize + 10
    // allows at most 10 × LargestCompressionRatio bytes.
    if (entry.DataSize > LargestExpandedEntry ||
        entry.DataSize > (entry.StoredSize - CompressedHeadSize) * LargestCompressionRatio)
        return nullptr;
    std::vector<uint8_t> block(static_cast<size_t>(entry.StoredSize));
    if (!ReadAt(start, block.data(), block.size())) return nullptr;
    std::vector<uint8_t> contents(static_cast<size_t>(entry.DataSize));
    if (!Decompress(block.data(), block.size(), Keys, keyStart, contents.data(), contents.size()))
        return nullptr;
    return std::make_unique<MemoryStream>(std::move(contents));
}

// The written name follows the Upper bytes. Its padding is stripped, it is converted to UTF-8, and
// it is refused unless it is a single usable component.
std::optional<std::string> Archive::ComponentName(const FileEntry& entry) const {
    uint16_t words;
    const uint8_t* upper;
    if (!NameAt(entry.NameOffset, words, upper)) return std::nullopt;
    const uint8_t* written = upper + 4 * size_t{words};
    std::string encoded(reinterpret_cast<const char*>(written), 4 * size_t{words});
    std::string name;
    if (!ToUtf8(StripNamePadding(encoded, Head.CodePage), Head.CodePage, name)) return std::nullopt;
    if (!UsableComponent(name)) return std::nullopt;
    return name;
}

// Depth-first: files are appended with slash-joined paths, and each directory recurses once. Any
// bad name, record, loop or limit fails the whole listing.
bool Archive::ListDir(const DirRecord& dir, const std::string& prefix, size_t depth,
                      std::unordered_set<uint64_t>& visited, std::vector<ListedFile>& files) const {
    std::vector<FileEntry> entries;
    if (!EntriesOf(dir, entries)) return false;
    // A well-formed archive names each entry once; more names than entries means the tree loops.
    const uint64_t limit = Head.TableSize / Head.Layout.EntrySize;
    if (depth > MaxListDepth) return false;
    for (const FileEntry& entry : entries) {
        auto name = ComponentName(entry);
        if (!name) return false;
        const std::string path = prefix.empty() ? *name : prefix + "/" + *name;
        if (!entry.IsDirectory()) {
            if (files.size() >= limit) return false;
            files.push_back({path, entry});
            continue;
        }
        // Each directory table offset may be entered only once; a repeat means the tree loops back
        // or shares a subtree. The same limit bounds the set's size.
        if (visited.size() >= limit || !visited.insert(entry.DataOffset).second) return false;
        auto sub = DirAt(entry.DataOffset);
        if (!sub || !ListDir(*sub, path, depth + 1, visited, files)) return false;
    }
    return true;
}

bool Archive::List(std::vector<ListedFile>& files) const {
    files.clear();
    auto root = DirAt(0);
    if (!root) return false;
    // The root starts out as visited, so an entry that points back to it fails the listing.
    std::unordered_set<uint64_t> visited{0};
    return ListDir(*root, "", 0, visited, files);
}

}  // namespace kit
