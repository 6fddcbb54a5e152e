#include "kit/files/ArchiveLookup.h"
#include "kit/files/DataStream.h"
#include "kit/files/LanguageOverlay.h"
#include "kit/files/LooseFile.h"
#include "kit/files/SaveFolder.h"

namespace kit {

namespace {

std::unique_ptr<DataStream> OpenAt(const std::string& path) {
    ArchiveLookup::Result found = SharedArchiveLookup().Locate(path);
    // A file missing from an existing archive fails: the loose file beside it is never tried.
    if (found.Covering) {
        auto entry = found.Covering->Find(found.Rest);
        if (!entry) return nullptr;
        return found.Covering->OpenEntry(*entry);
    }
    return LooseFile::Open(found.LoosePath);
}

bool ReadAt(const std::string& path, std::vector<uint8_t>& out) {
    auto stream = OpenAt(path);
    return stream && stream->ReadRest(out);
}

}  // namespace

std::unique_ptr<DataStream> OpenDataFile(const std::string& path) {
    // Saves are always loose files, and may live outside the data folder.
    if (const std::string saved = SavePath(path); saved != path) return LooseFile::Open(saved);
    for (const std::string& place : OverlayFirst(path))
        if (auto stream = OpenAt(place)) return stream;
    return nullptr;
}

bool ReadDataFile(const std::string& path, std::vector<uint8_t>& out,
                  const std::function<bool(const std::vector<uint8_t>&)>& usable) {
    for (const std::string& place : OverlayFirst(path))
        if (ReadAt(place, out) && (!usable || usable(out))) return true;
    return false;
}

void SetArchiveKey(const char* key) { SharedArchiveLookup().SetKey(key); }

}  // namespace kit
