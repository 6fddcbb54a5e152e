/*
 * Streams over archive entries. MemoryStream serves bytes held in a vector. StoredEntryStream
 * reads a range of the archive file through its Archive and descrambles each read.
 */
#include "kit/files/ArchiveStreams.h"

#include <algorithm>
#include <cstring>

#include "kit/files/Archive.h"

namespace kit {

size_t MemoryStream::Read(void* dst, size_t n) {
    if (static_cast<size_t>(Position) >= Contents.size()) return 0;
    const size_t count = std::min<size_t>(n, Contents.size() - static_cast<size_t>(Position));
    if (count) std::memcpy(dst, Contents.data() + Position, count);
    Position += static_cast<int64_t>(count);
    return count;
}

bool MemoryStream::ReadRest(std::vector<uint8_t>& out) {
    if (Position != 0) return DataStream::ReadRest(out);
    // From the start, the whole vector is handed over without copying, which leaves the stream at
    // its end.
    out = std::move(Contents);
    Contents = {};
    Position = Length;
    return true;
}

bool MemoryStream::Seek(int64_t position) {
    if (position < 0 || position > Size()) return false;
    Position = position;
    return true;
}

size_t StoredEntryStream::Read(void* dst, size_t n) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(n, Length - Position));
    if (count == 0) return 0;
    auto* bytes = static_cast<uint8_t*>(dst);
    const uint64_t offset = static_cast<uint64_t>(Position);
    // A failed read returns 0 and keeps the position.
    if (!Source->ReadAt(Start + offset, bytes, count)) return 0;
    // The key position follows the offset within the entry, so a read after any seek stays in step
    // with the key.
    Source->Key().Apply(bytes, count, KeyStart + offset);
    Position += static_cast<int64_t>(count);
    return count;
}

bool StoredEntryStream::Seek(int64_t position) {
    if (position < 0 || position > Length) return false;
    Position = position;
    return true;
}

}  // namespace kit
