#include "kit/files/LooseFile.h"

#include <sys/stat.h>

namespace kit {

std::unique_ptr<LooseFile> LooseFile::Open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<LooseFile>(new LooseFile(file, info.st_size));
}

LooseFile::~LooseFile() { std::fclose(File); }

size_t LooseFile::Read(void* dst, size_t n) {
    const size_t got = std::fread(dst, 1, n, File);
    Position += static_cast<int64_t>(got);
    return got;
}

bool LooseFile::Seek(int64_t position) {
    if (position < 0 || position > Length) return false;
    if (fseeko(File, position, SEEK_SET) != 0) return false;
    Position = position;
    return true;
}

}  // namespace kit
