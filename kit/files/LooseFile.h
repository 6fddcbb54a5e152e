// A data file read straight from the file system.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/files/DataStream.h"
#include "kit/platform/Files.h"

namespace kit {

class LooseFile : public DataStream {
public:
    // nullptr when the file cannot be opened or is not a regular file (following links); never
    // blocks on a FIFO or a device in the file's place.
    static std::unique_ptr<LooseFile> Open(const std::string& path);

    size_t Read(void* dst, size_t n) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return Position; }
    int64_t Size() const override { return File->Size(); }

private:
    explicit LooseFile(std::unique_ptr<platform::InputFile> file) : File(std::move(file)) {}
    bool Refill();

    std::unique_ptr<platform::InputFile> File;
    int64_t Position = 0;
    // Decoders ask for a few bytes at a time; the file is read a block at a time, as stdio would.
    std::vector<char> Buffer;
    int64_t BufferStart = 0;
};

}  // namespace kit
