/*
 * Resolves a data path to an archive covering one of its folders. InsideGameFolder splits the path
 * into components below the working folder. Locate then probes each leading folder, shortest
 * first, for a file named after it with .DXA appended. OpenCached reuses an archive already opened
 * from that file while the file is unchanged on disk. Locate and SetKey take one mutex that guards
 * the cache and the remembered archive.
 */
#include "kit/files/ArchiveLookup.h"

#include <algorithm>

#include "kit/files/SaveFolder.h"
#include "kit/platform/Files.h"

namespace kit {

namespace {

// False when ".." climbs above the first component.
bool AppendComponents(const std::string& path, std::vector<std::string>& out) {
    size_t start = 0;
    // The loop runs while start is at most the size, so the last part is taken even when empty.
    // "a//b/../c" gives a then c.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (out.empty()) return false;
            out.pop_back();
        } else if (!part.empty() && part != ".") {
            out.push_back(part);
        }
        start = end + 1;
    }
    return true;
}

// The folder's path followed by the first `count` components; the root folder adds no separator.
std::string Join(const GamePath& path, size_t count) {
    // A root folder contributes nothing, which avoids a double slash; when nothing is joined the
    // result is "/" itself.
    std::string joined = path.Folder == "/" ? std::string() : path.Folder;
    for (size_t i = 0; i < count; ++i) joined += "/" + path.Components[i];
    return joined.empty() ? "/" : joined;
}

bool AsciiEqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Only ASCII letters are folded; other bytes, such as UTF-8 sequences, must match
               // exactly.
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

bool IsRegularFile(const std::string& path) { return platform::Inspect(path).Kind == platform::EntryKind::Regular; }

// The candidate archive file in `parent`, whatever the letter case of its name on disk. Only
// regular files count: a FIFO, a device or a folder of that name is passed over unopened.
std::string FindIgnoringCase(const std::string& parent, const std::string& name) {
    const std::string prefix = parent == "/" ? "" : parent;
    // The exact name is tried first, which spares listing the folder when the case already
    // matches.
    if (IsRegularFile(prefix + "/" + name)) return prefix + "/" + name;
    for (const std::string& entry : platform::FolderNames(parent))
        if (AsciiEqualIgnoringCase(entry, name) && IsRegularFile(prefix + "/" + entry)) return prefix + "/" + entry;
    return {};
}

}  // namespace

std::optional<GamePath> InsideGameFolder(const std::string& path) {
    GamePath result;
    result.Folder = platform::WorkingFolder();
    if (result.Folder.empty()) return std::nullopt;
    std::string below = path;
    // The game folder's own path is the system's: a backslash in it is part of a name.
    if (!path.empty() && path[0] == '/') {
        const std::string prefix = result.Folder == "/" ? "/" : result.Folder + "/";
        // An absolute path must start with the folder and a slash, so the folder's own path
        // without a trailing slash counts as outside. A relative path is taken as below the
        // folder.
        if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
        below = path.substr(prefix.size());
    }
    if (!AppendComponents(below, result.Components)) return std::nullopt;
    return result;
}

ArchiveLookup::Result ArchiveLookup::Locate(const std::string& path) {
    Result result;
    const std::optional<GamePath> inside = InsideGameFolder(path);
    // Outside the game folder no archive is looked for; the system resolves the path as given.
    if (!inside) {
        result.LoosePath = path;
        return result;
    }
    result.LoosePath = Join(*inside, inside->Components.size());
    // A path with no components, or whose first component IsSaveFolder accepts, is never looked
    // for in an archive.
    if (inside->Components.empty() || IsSaveFolder(inside->Components[0])) return result;

    std::lock_guard<std::mutex> lock(Mutex);
    // A path deeper than the remembered archive's folder uses that archive without probing
    // shallower levels again.
    if (CoveredByRemembered(*inside)) {
        result.Covering = Remembered;
        result.Rest.assign(inside->Components.begin() + RememberedDir.Components.size(),
                           inside->Components.end());
        return result;
    }
    // The last component names the file and is never probed. For data/img/a.png, data.DXA in the
    // game folder is tried first, then img.DXA inside data, and the first that opens wins.
    for (size_t count = 1; count < inside->Components.size(); ++count) {
        if (auto archive = Probe(*inside, count)) {
            Remembered = archive;
            RememberedDir = {inside->Folder, {inside->Components.begin(), inside->Components.begin() + count}};
            result.Covering = archive;
            result.Rest.assign(inside->Components.begin() + count, inside->Components.end());
            return result;
        }
    }
    return result;
}

bool ArchiveLookup::CoveredByRemembered(const GamePath& path) const {
    const auto& dir = RememberedDir.Components;
    return Remembered && RememberedDir.Folder == path.Folder && path.Components.size() > dir.size() &&
           std::equal(dir.begin(), dir.end(), path.Components.begin());
}

std::shared_ptr<Archive> ArchiveLookup::Probe(const GamePath& path, size_t count) {
    // The candidate sits beside the component's folder, named after the component with .DXA
    // appended.
    const std::string file = FindIgnoringCase(Join(path, count - 1), path.Components[count - 1] + ".DXA");
    if (file.empty()) return nullptr;
    return OpenCached(file);
}

std::shared_ptr<Archive> ArchiveLookup::OpenCached(const std::string& file) {
    const std::optional<platform::FileIdentity> identity = platform::IdentityOf(file);
    // A file that cannot be identified yields nullptr, even when an archive is cached for its
    // path.
    if (!identity) return nullptr;
    auto it = std::find_if(Cache.begin(), Cache.end(), [&](const Opened& o) { return o.File == file; });
    if (it != Cache.end()) {
        // An archive whose file was since replaced on disk is dropped, and the file is opened
        // anew.
        if (it->Handle->SameFile(*identity))
            return it->Handle;
        Cache.erase(it);
    }
    auto archive = Archive::Open(file, Key);
    // A failed open is not cached, so the next lookup tries the file again.
    if (archive) Cache.push_back({file, archive});
    return archive;
}

void ArchiveLookup::SetKey(const char* key) {
    std::lock_guard<std::mutex> lock(Mutex);
    Key = MakeKeyBytes(key);
    Cache.clear();
    Remembered.reset();
    RememberedDir = {};
}

ArchiveLookup& SharedArchiveLookup() {
    static ArchiveLookup lookup;
    return lookup;
}

}  // namespace kit
