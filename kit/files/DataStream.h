// The kit's file layer: every data read of the kit (pictures, sounds, text files) goes through a
// DataStream, which is either a loose file or an entry of a data archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// A readable, seekable byte stream with its end at Size().
class DataStream {
public:
    virtual ~DataStream() = default;
    // Reads up to n bytes; returns the number read (0 at the end).
    virtual size_t Read(void* dst, size_t n) = 0;
    // Moves to an absolute position 0..Size(); false (position unchanged) outside that range.
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Tell() const = 0;
    virtual int64_t Size() const = 0;
    // Everything from the current position to the end, into `out`; false when it cannot all be
    // read. A stream that already holds its contents in memory hands them over instead of copying
    // them, and reads nothing more afterwards.
    virtual bool ReadRest(std::vector<uint8_t>& out);
};

inline bool DataStream::ReadRest(std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(Size() - Tell()));
    return Read(out.data(), out.size()) == out.size();
}

// Opens a data file by its UTF-8 path relative to the working directory, from an archive when
// one covers the path, else the loose file; its language overlay twin first (LanguageOverlay.h).
// nullptr on failure.
std::unique_ptr<DataStream> OpenDataFile(const std::string& path);

// Reads a whole data file into memory; false on failure. With `usable`, a file it refuses (a
// broken overlay twin) is passed over for the next place the path is looked for.
bool ReadDataFile(const std::string& path, std::vector<uint8_t>& out,
                  const std::function<bool(const std::vector<uint8_t>&)>& usable = nullptr);

// Sets the archive key (at most 12 characters are kept); nullptr means no key.
void SetArchiveKey(const char* key);

}  // namespace kit
