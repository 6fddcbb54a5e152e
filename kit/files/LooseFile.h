// A data file read straight from the file system.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kit/files/DataStream.h"

namespace kit {

// A read-only descriptor of `path` when it is a regular file (following links), else -1; never
// blocks on a FIFO or a device in the file's place.
int OpenRegularFile(const std::string& path);

class LooseFile : public DataStream {
public:
    // nullptr when the file cannot be opened or is not a regular file.
    static std::unique_ptr<LooseFile> Open(const std::string& path);
    ~LooseFile() override;

    size_t Read(void* dst, size_t n) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return Position; }
    int64_t Size() const override { return Length; }

private:
    LooseFile(std::FILE* file, int64_t length) : File(file), Length(length) {}
    std::FILE* File;
    int64_t Length;
    int64_t Position = 0;
};

}  // namespace kit
