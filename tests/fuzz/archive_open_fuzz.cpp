// Feeds arbitrary bytes to the archive opener as a file, then lists, looks up and reads every entry
// it will give out: none of it may crash or allocate beyond what the bytes can justify.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/files/Archive.h"

namespace {

int ArchiveFile() {
    static const int fd = memfd_create("archive", 0);
    return fd;
}

void ReadAll(kit::DataStream& stream) {
    uint8_t buffer[4096];
    while (stream.Read(buffer, sizeof buffer) > 0) {
    }
    stream.Seek(stream.Size() / 2);
    stream.Read(buffer, sizeof buffer);
    stream.Seek(stream.Size() + 1);
}

void ReadEntry(const kit::Archive& archive, const kit::FileEntry& entry) {
    if (auto stream = archive.OpenEntry(entry)) ReadAll(*stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = ArchiveFile();
    if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
    if (size && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    auto archive = kit::Archive::Open(path, kit::MakeKeyBytes("hoshi2026"));
    if (!archive) return 0;
    std::vector<kit::Archive::ListedFile> files;
    archive->List(files);
    for (const auto& file : files) ReadEntry(*archive, file.Entry);
    for (const std::vector<std::string>& path :
         {std::vector<std::string>{"a.txt"}, {"Title", "BackGround.png"}, {"sub", "deeper", "x"}}) {
        if (auto entry = archive->Find(path)) ReadEntry(*archive, *entry);
    }
    return 0;
}
