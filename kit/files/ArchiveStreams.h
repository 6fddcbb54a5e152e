// The two kinds of stream an archive entry is read through.
#pragma once

#include <memory>
#include <vector>

#include "kit/files/DataStream.h"

namespace kit {

class Archive;

// A compressed entry, expanded whole when it was opened.
class MemoryStream : public DataStream {
public:
    explicit MemoryStream(std::vector<uint8_t> contents)
        : Contents(std::move(contents)), Length(static_cast<int64_t>(Contents.size())) {}
    size_t Read(void* dst, size_t n) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return Position; }
    int64_t Size() const override { return Length; }
    // Hands the expanded contents over whole when read from the start, so a large entry is never
    // held twice.
    bool ReadRest(std::vector<uint8_t>& out) override;

private:
    std::vector<uint8_t> Contents;
    int64_t Length;
    int64_t Position = 0;
};

// An entry stored uncompressed: each read fetches its bytes from the archive file and descrambles
// them. Keeps the archive open for as long as the stream lives.
class StoredEntryStream : public DataStream {
public:
    StoredEntryStream(std::shared_ptr<const Archive> archive, uint64_t start, uint64_t size,
                      uint64_t keyStart)
        : Source(std::move(archive)), Start(start), Length(static_cast<int64_t>(size)),
          KeyStart(keyStart) {}
    size_t Read(void* dst, size_t n) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return Position; }
    int64_t Size() const override { return Length; }

private:
    std::shared_ptr<const Archive> Source;
    uint64_t Start;
    int64_t Length;
    uint64_t KeyStart;  // key position of the entry's first byte
    int64_t Position = 0;
};

}  // namespace kit
