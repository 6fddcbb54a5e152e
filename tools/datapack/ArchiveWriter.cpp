/*
 * Packs a folder into one archive. ReadTree turns the folder into Nodes named in the archive's
 * code page, refusing names that do not survive the round trip or that clash by letter case.
 * Writer first puts a zeroed header, then every file's contents, each compressed only when that
 * pays and scrambled with the key stream. After that come the name, entry and directory tables,
 * and finally the real header at offset 0. PackFolder writes into a ".part" file and renames it
 * over the archive only once everything has succeeded.
 */
#include "tools/datapack/ArchiveWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "kit/files/ArchiveFormat.h"
#include "kit/platform/Files.h"
#include "kit/files/ArchiveKey.h"
#include "kit/files/ArchiveName.h"
#include "kit/files/CodePage.h"
#include "tools/datapack/Compressor.h"

namespace datapack {

namespace fs = std::filesystem;
using kit::ArchiveLayout;

namespace {

struct Node {
    std::string Name;     // in the archive's code page
    fs::path Source;
    bool Directory = false;
    std::vector<Node> Children;
};

struct Failure {
    std::string Message;
};

// The name in the code page, only if the reader gets the same name back from it: a character that
// maps onto a separator byte (such as the yen sign onto 0x5C in 932) would make it unreadable.
bool HoldsName(const std::string& utf8, uint32_t codePage, std::string& encoded) {
    std::string back;
    return kit::FromUtf8(utf8, codePage, encoded) && kit::ToUtf8(encoded, codePage, back) && back == utf8 &&
           back.find_first_of("/\\") == std::string::npos;
}

// A compressed entry is expanded whole into memory when the game opens it, a stored one is read
// straight from the archive as it is used. Files that are compressed already (the music, the
// pictures) shrink by a few per cent at most: they are kept stored, which spares the game the
// expansion at every load and the memory it takes.
bool WorthExpanding(size_t blockSize, size_t contentsSize) { return blockSize <= contentsSize - contentsSize / 8; }

// Deeper than this, a folder linked into itself is the likely cause.
constexpr int MaxTreeDepth = 256;

// Entries are sorted by file name, so the same folder always packs into the same bytes.
Node ReadTree(const fs::path& dir, uint32_t codePage, int depth = 0) {
    if (depth > MaxTreeDepth) throw Failure{"folder tree too deep (linked into itself?): " + dir.string()};
    Node node;
    node.Source = dir;
    node.Directory = true;
    const fs::directory_iterator first(dir), last;
    std::vector<fs::directory_entry> entries(first, last);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    std::map<std::string, std::string> folded;
    for (const auto& entry : entries) {
        const std::string utf8 = entry.path().filename().string();
        Node child;
        if (!HoldsName(utf8, codePage, child.Name))
            throw Failure{"name not representable in code page " + std::to_string(codePage) + ": " +
                          entry.path().string()};
        // Rejected here, before the name is recorded in the name table.
        if (child.Name.size() >= 4 * 0xFFFFu) throw Failure{"name too long: " + entry.path().string()};
        // Lookups ignore ASCII letter case, so such a pair could never both be found.
        auto [it, fresh] = folded.emplace(kit::AsciiUpperCase(child.Name, codePage), utf8);
        if (!fresh)
            throw Failure{"names differ only in letter case: " + it->second + " and " + utf8 + " in " +
                          dir.string()};
        if (entry.is_directory()) {
            child = ReadTree(entry.path(), codePage, depth + 1);
            // The recursive call returns a node with an empty Name, so the encoded name has to be
            // set again. HoldsName has already shown that the encoding succeeds.
            kit::FromUtf8(utf8, codePage, child.Name);
        } else if (entry.is_regular_file()) {
            child.Source = entry.path();
        } else {
            throw Failure{"not a file or folder: " + entry.path().string()};
        }
        node.Children.push_back(std::move(child));
    }
    return node;
}

std::vector<uint8_t> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is the normal stop; any other stream failure is an error.
    if (!in.good() && !in.eof()) throw Failure{"cannot read " + path.string()};
    return bytes;
}

class Writer {
public:
    Writer(const PackOptions& options, std::FILE* out)
        : Layout(ArchiveLayout::ForVersion(options.Version)),
          Keys(options.FallbackKey ? kit::FallbackKeyBytes()
                                   : kit::MakeKeyBytes(options.Key ? options.Key->c_str() : nullptr)),
          Options(options), Out(out) {}

    void Write(const Node& root) {
        Header.Layout = Layout;
        Header.CodePage = Options.CodePage;
        Header.DataStart = Layout.HeaderSize;
        // The header's fields depend on where the tables land, so its space is reserved now and
        // rewritten at the end.
        Put(std::string(Layout.HeaderSize, '\0'));  // filled in once the tables are placed
        LayOut(root);
        Header.TablesStart = Position;
        // Both table offsets are relative to TablesStart: names come first, then file entries,
        // then directory records.
        Header.FileTableOffset = Names.size();
        Header.DirTableOffset = Names.size() + Entries.size();
        std::string tables = Names + Entries + Dirs;
        if (tables.size() > 0xFFFFFFFFu) throw Failure{"tables too large"};
        Header.TableSize = tables.size();
        CheckFits(Header.TablesStart);
        CheckFits(Header.DirTableOffset);
        // Layouts keyed from the block start scramble the tables from key position 0; the others
        // use their absolute file position.
        Scrambled(tables, Layout.KeyFromBlockStart ? 0 : Header.TablesStart);
        Put(tables);
        std::string head = kit::WriteHeader(Header);
        Scrambled(head, 0);
        // Seeks back over the placeholder header. The header is scrambled from position 0.
        if (std::fseek(Out, 0, SEEK_SET) != 0 || std::fwrite(head.data(), 1, head.size(), Out) != head.size())
            throw Failure{"write failed"};
    }

private:
    // Directories are laid out breadth first so each one's entries sit together in the file table.
    void LayOut(const Node& root) {
        struct Pending {
            const Node* Dir;
            uint64_t OwnEntry;
            uint64_t Parent;
        };
        // The root has no entry and no parent, which AllOnes marks.
        std::vector<Pending> queue{{&root, Layout.AllOnes(), Layout.AllOnes()}};
        // Directory records are fixed size, so each one's offset is known before it is written.
        for (size_t i = 0; i < queue.size(); ++i) {
            const Pending p = queue[i];
            // Record i lands at i * DirRecordSize because every record is appended in queue order.
            const uint64_t selfOffset = i * Layout.DirRecordSize;
            const uint64_t first = Entries.size();
            for (const Node& child : p.Dir->Children) {
                kit::FileEntry entry{};
                entry.NameOffset = AddName(child.Name);
                if (child.Directory) {
                    entry.Attributes = kit::DirectoryAttribute;
                    // The child directory will be queued at index queue.size(), so its record
                    // offset is already known: with 3 queued, it is 3 * DirRecordSize.
                    entry.DataOffset = queue.size() * Layout.DirRecordSize;
                    entry.StoredSize = Layout.AllOnes();
                    // Entries.size() is taken before this entry is appended, so it is the byte
                    // offset the child's own entry will have.
                    queue.push_back({&child, Entries.size(), selfOffset});
                } else {
                    WriteContents(child, entry);
                }
                Entries += kit::WriteFileEntry(Layout, entry);
            }
            const uint64_t count = p.Dir->Children.size();
            // first is the byte offset of this directory's first entry; all count entries follow
            // it back to back.
            Dirs += kit::WriteDirRecord(Layout, {p.OwnEntry, p.Parent, count, first});
            CheckFits(first);
        }
    }

    uint64_t AddName(const std::string& encoded) {
        const uint64_t offset = Names.size();
        Names += kit::ArchiveName::Make(encoded, Options.CodePage).Record(encoded);
        return offset;
    }

    void WriteContents(const Node& file, kit::FileEntry& entry) {
        std::vector<uint8_t> contents = ReadWhole(file.Source);
        // Data offsets count from the end of the header, not from the start of the file.
        entry.DataOffset = Position - Header.DataStart;
        entry.DataSize = contents.size();
        // An AllOnes stored size means the contents are kept uncompressed; it is replaced only
        // when a compressed block is kept.
        entry.StoredSize = Layout.AllOnes();
        // Checked on the uncompressed size, which bounds what is written.
        CheckFits(Position + contents.size());
        std::optional<std::vector<uint8_t>> block;
        // Only layouts with a stored-size field can describe a compressed entry.
        if (Layout.HasStoredSize && !Options.Store) block = CompressBlock(contents);
        // The block must save at least an eighth. For 800 bytes the limit is 700: a 700-byte block
        // is kept, a 701-byte one is stored as is.
        if (block && WorthExpanding(block->size(), contents.size())) {
            entry.StoredSize = block->size();
            contents = std::move(*block);
        }
        std::string bytes(contents.begin(), contents.end());
        // Under KeyFromBlockStart the key position is the entry's uncompressed size; otherwise it
        // is where the bytes land in the file.
        Scrambled(bytes, Layout.KeyFromBlockStart ? entry.DataSize : Position);
        Put(bytes);
    }

    void Scrambled(std::string& bytes, uint64_t keyPosition) const {
        Keys.Apply(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), keyPosition);
    }

    void CheckFits(uint64_t value) const {
        // AllOnes itself is reserved as a marker, so the largest usable value is one less.
        if (value > Layout.AllOnes() - 1)
            throw Failure{"archive too large for version " + std::to_string(Layout.Version)};
    }

    void Put(const std::string& bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), Out) != bytes.size()) throw Failure{"write failed"};
        Position += bytes.size();
    }

    ArchiveLayout Layout;
    kit::KeyStream Keys;
    // Refers to the caller's options, which must outlive the Writer; PackFolder uses the Writer
    // only within one statement.
    const PackOptions& Options;
    std::FILE* Out;
    kit::ArchiveHeader Header{};
    uint64_t Position = 0;
    std::string Names, Entries, Dirs;
};

std::string CheckOptions(const PackOptions& options) {
    if (options.Version < 1 || options.Version > kit::NewestArchiveVersion) return "version must be 1 to 6";
    if (kit::KnownCodePage(options.CodePage) != options.CodePage) return "unknown code page";
    // Layout versions before 4 cannot name another code page.
    if (options.Version < 4 && options.CodePage != 932) return "versions 1 to 3 hold only code page 932";
    return {};
}

}  // namespace

std::string PackFolder(const std::string& folder, const std::string& archive, const PackOptions& options) {
    if (std::string problem = CheckOptions(options); !problem.empty()) return problem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "not a folder: " + folder;
    // The archive named by the caller is replaced only by the rename after a complete write, so a
    // failure leaves any earlier archive as it was.
    const std::string temporary = archive + ".part";
    std::FILE* out = platform::CreateFresh(temporary);
    if (!out) return "cannot write " + temporary;
    try {
        // ReadTree walks the whole folder before the Writer puts any contents or tables, so a bad
        // name fails having written nothing to the file.
        Writer(options, out).Write(ReadTree(folder, options.CodePage));
    } catch (const Failure& failure) {
        // Each failure closes and deletes the partial file before returning its message.
        std::fclose(out);
        std::remove(temporary.c_str());
        return failure.Message;
    } catch (const fs::filesystem_error& error) {
        std::fclose(out);
        std::remove(temporary.c_str());
        return error.what();
    }
    // Buffered writes can still fail at the flush or the close, which would leave a truncated
    // archive.
    if (std::fflush(out) != 0 || std::fclose(out) != 0) {
        std::remove(temporary.c_str());
        return "write failed: " + temporary;
    }
    if (std::rename(temporary.c_str(), archive.c_str()) != 0) {
        std::remove(temporary.c_str());
        return "cannot replace " + archive;
    }
    return {};
}

}  // namespace datapack
