/*
 * Reads and writes the archive's fixed records as little-endian fields whose widths come from
 * ArchiveLayout. ParseHeader reads the version first and builds that version's layout before
 * reading the rest. Each Parse and Write pair for entries and directory records walks the same
 * offsets in the same order.
 */
#include "kit/files/ArchiveFormat.h"

#include "kit/files/CodePage.h"

namespace kit {

ArchiveLayout ArchiveLayout::ForVersion(uint16_t version) {
    // Version 0 gets version 1's layout and is kept as 1 in Layout.Version.
    if (version == 0) version = 1;
    ArchiveLayout layout{};
    layout.Version = version;
    // Only version 6 widens fields to 8 bytes. With 4-byte fields an entry holds the name, the
    // attributes, 24 bytes of time stamps, the data offset and the size, which is 40 bytes, plus 4
    // for the stored size from version 2 on. Version 6 holds 8+8+24+8+8+8 = 64.
    layout.FieldSize = version >= 6 ? 8 : 4;
    layout.HasStoredSize = version >= 2;
    layout.HasCodePage = version >= 4;
    layout.KeyFromBlockStart = version >= 5;
    layout.HeaderSize = version >= 6 ? 48 : version >= 4 ? 28 : 24;
    layout.EntrySize = version >= 6 ? 64 : version >= 2 ? 44 : 40;
    layout.DirRecordSize = 4 * layout.FieldSize;
    return layout;
}

uint64_t LoadField(const uint8_t* bytes, size_t size) {
    uint64_t value = 0;
    // Walks from the last byte down, shifting each byte in below the earlier ones, so bytes 34 12
    // give 0x1234; size must be at most 8.
    for (size_t i = size; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

void AppendField(std::string& out, uint64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::optional<ArchiveHeader> ParseHeader(const uint8_t* bytes, size_t size) {
    // The magic and version are read before the version's header size is known, so only 4 bytes
    // are required up front.
    if (size < 4 || LoadField(bytes, 2) != ArchiveMagic) return std::nullopt;
    const uint16_t version = static_cast<uint16_t>(LoadField(bytes + 2, 2));
    if (version > NewestArchiveVersion) return std::nullopt;
    ArchiveHeader header{};
    header.Layout = ArchiveLayout::ForVersion(version);
    // A version 6 header needs 48 bytes, versions 4 and 5 need 28, and older ones need 24.
    if (size < header.Layout.HeaderSize) return std::nullopt;
    header.TableSize = LoadField(bytes + 4, 4);
    if (version >= 6) {
        header.DataStart = LoadField(bytes + 8, 8);
        header.TablesStart = LoadField(bytes + 16, 8);
        header.FileTableOffset = LoadField(bytes + 24, 8);
        header.DirTableOffset = LoadField(bytes + 32, 8);
        header.CodePage = KnownCodePage(LoadField(bytes + 40, 8));
    } else {
        header.DataStart = LoadField(bytes + 8, 4);
        header.TablesStart = LoadField(bytes + 12, 4);
        header.FileTableOffset = LoadField(bytes + 16, 4);
        header.DirTableOffset = LoadField(bytes + 20, 4);
        // Versions before 4 have no code page field and get a fixed default.
        header.CodePage = header.Layout.HasCodePage ? KnownCodePage(LoadField(bytes + 24, 4)) : 932;
    }
    return header;
}

std::string WriteHeader(const ArchiveHeader& header) {
    const ArchiveLayout& layout = header.Layout;
    std::string out;
    AppendField(out, ArchiveMagic, 2);
    AppendField(out, layout.Version, 2);
    AppendField(out, header.TableSize, 4);
    // The widths mirror ParseHeader: the table size keeps 4 bytes, and the four offsets and the
    // code page take 8 in version 6.
    const size_t wide = layout.Version >= 6 ? 8 : 4;
    AppendField(out, header.DataStart, wide);
    AppendField(out, header.TablesStart, wide);
    AppendField(out, header.FileTableOffset, wide);
    AppendField(out, header.DirTableOffset, wide);
    if (layout.HasCodePage) AppendField(out, header.CodePage, wide);
    return out;
}

FileEntry ParseFileEntry(const ArchiveLayout& layout, const uint8_t* bytes) {
    const size_t f = layout.FieldSize;
    FileEntry entry{};
    entry.NameOffset = LoadField(bytes, f);
    entry.Attributes = LoadField(bytes + f, f);
    // The time stamps take 24 bytes at either field width and are skipped.
    const uint8_t* rest = bytes + 2 * f + 24;  // past the three time stamps
    entry.DataOffset = LoadField(rest, f);
    entry.DataSize = LoadField(rest + f, f);
    // Without a stored size field the entry gets the all-ones value, so IsCompressed reports it as
    // uncompressed.
    entry.StoredSize = layout.HasStoredSize ? LoadField(rest + 2 * f, f) : layout.AllOnes();
    return entry;
}

std::string WriteFileEntry(const ArchiveLayout& layout, const FileEntry& entry) {
    const size_t f = layout.FieldSize;
    std::string out;
    AppendField(out, entry.NameOffset, f);
    AppendField(out, entry.Attributes, f);
    // Time stamps are written as zeros; ParseFileEntry ignores them.
    out.append(24, '\0');
    AppendField(out, entry.DataOffset, f);
    AppendField(out, entry.DataSize, f);
    if (layout.HasStoredSize) AppendField(out, entry.StoredSize, f);
    return out;
}

DirRecord ParseDirRecord(const ArchiveLayout& layout, const uint8_t* bytes) {
    const size_t f = layout.FieldSize;
    return DirRecord{LoadField(bytes, f), LoadField(bytes + f, f), LoadField(bytes + 2 * f, f),
                     LoadField(bytes + 3 * f, f)};
}

std::string WriteDirRecord(const ArchiveLayout& layout, const DirRecord& record) {
    std::string out;
    for (uint64_t v : {record.OwnEntry, record.ParentDir, record.EntryCount, record.FirstEntry})
        AppendField(out, v, layout.FieldSize);
    return out;
}

bool IsCompressed(const ArchiveLayout& layout, const FileEntry& entry) {
    // Before version 2 nothing counts as compressed; from then on, an all-ones stored size marks
    // an uncompressed entry.
    return layout.HasStoredSize && entry.StoredSize != layout.AllOnes();
}

}  // namespace kit
