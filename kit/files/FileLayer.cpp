#include "kit/files/DataStream.h"
#include "kit/files/LooseFile.h"

namespace kit {

std::unique_ptr<DataStream> OpenDataFile(const std::string& path) { return LooseFile::Open(path); }

bool ReadDataFile(const std::string& path, std::vector<uint8_t>& out) {
    auto stream = OpenDataFile(path);
    if (!stream) return false;
    out.resize(static_cast<size_t>(stream->Size()));
    return stream->Read(out.data(), out.size()) == out.size();
}

void SetArchiveKey(const char*) {}

}  // namespace kit
