#include "kit/files/LooseFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

int OpenRegularFile(const std::string& path) {
    // Non-blocking, so that a FIFO put in a data file's place cannot stall the open; anything but a
    // regular file is then refused on what was actually opened, not on an earlier look at the name.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    // Regular files never block; reads behave as usual once the flag is gone.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::unique_ptr<LooseFile> LooseFile::Open(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return nullptr;
    struct stat info;
    std::FILE* file = fstat(fd, &info) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        close(fd);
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
