/*
 * Reads a regular file through an 8192-byte window. Read serves small requests from Buffer,
 * refilling it at Position, and sends what remains of a request of a block or more straight to the
 * file. Seek only moves Position, so the window is reused whenever the new position still falls
 * inside it.
 */
#include "kit/files/LooseFile.h"

#include <algorithm>
#include <cstring>

namespace kit {

namespace {

constexpr size_t BlockSize = 8192;

}  // namespace

std::unique_ptr<LooseFile> LooseFile::Open(const std::string& path) {
    auto file = platform::InputFile::OpenRegular(path);
    if (!file) return nullptr;
    return std::unique_ptr<LooseFile>(new LooseFile(std::move(file)));
}

bool LooseFile::Refill() {
    Buffer.resize(BlockSize);
    // Shrinks the buffer to the bytes actually read, so an empty buffer marks the end of the file
    // and stops Read.
    Buffer.resize(File->ReadAt(Position, Buffer.data(), BlockSize));
    BufferStart = Position;
    return !Buffer.empty();
}

size_t LooseFile::Read(void* dst, size_t n) {
    size_t done = 0;
    while (done < n) {
        const int64_t offset = Position - BufferStart;
        if (offset < 0 || offset >= static_cast<int64_t>(Buffer.size())) {
            // A large read goes straight to the caller's memory.
            if (n - done >= BlockSize) {
                const size_t got = File->ReadAt(Position, static_cast<char*>(dst) + done, n - done);
                Position += static_cast<int64_t>(got);
                return done + got;
            }
            if (!Refill()) break;
            continue;
        }
        const size_t take = std::min(n - done, Buffer.size() - static_cast<size_t>(offset));
        std::memcpy(static_cast<char*>(dst) + done, Buffer.data() + offset, take);
        done += take;
        Position += static_cast<int64_t>(take);
    }
    return done;
}

bool LooseFile::Seek(int64_t position) {
    // Size() is asked of the file on every call, so a seek to exactly the end is allowed.
    if (position < 0 || position > Size()) return false;
    Position = position;
    return true;
}

}  // namespace kit
