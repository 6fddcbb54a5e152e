#include "kit/files/ArchiveLookup.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace kit {

namespace {

void AppendComponents(const std::string& path, std::vector<std::string>& out) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!out.empty()) out.pop_back();
        } else if (!part.empty() && part != ".") {
            out.push_back(part);
        }
        start = end + 1;
    }
}

std::string JoinAbsolute(const std::vector<std::string>& components, size_t count) {
    std::string path;
    for (size_t i = 0; i < count; ++i) path += "/" + components[i];
    return path.empty() ? "/" : path;
}

bool AsciiEqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// The candidate archive file in `parent`, whatever the letter case of its name on disk.
std::string FindIgnoringCase(const std::string& parent, const std::string& name) {
    const std::string exact = (parent == "/" ? "" : parent) + "/" + name;
    struct stat info;
    if (stat(exact.c_str(), &info) == 0) return exact;
    DIR* dir = opendir(parent.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (AsciiEqualIgnoringCase(entry->d_name, name)) {
            found = (parent == "/" ? "" : parent) + "/" + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

std::vector<std::string> AbsoluteComponents(const std::string& path) {
    std::vector<std::string> components;
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    if (!absolute) {
        std::vector<char> cwd(4096);
        while (!getcwd(cwd.data(), cwd.size())) {
            if (cwd.size() > (1u << 20)) return {};
            cwd.resize(cwd.size() * 2);
        }
        AppendComponents(cwd.data(), components);
    }
    AppendComponents(path, components);
    return components;
}

ArchiveLookup::Result ArchiveLookup::Locate(const std::string& path) {
    Result result;
    const std::vector<std::string> components = AbsoluteComponents(path);
    result.LoosePath = JoinAbsolute(components, components.size());
    if (components.empty()) return result;

    std::lock_guard<std::mutex> lock(Mutex);
    if (Remembered && components.size() > RememberedDir.size() &&
        std::equal(RememberedDir.begin(), RememberedDir.end(), components.begin())) {
        result.Covering = Remembered;
        result.Rest.assign(components.begin() + RememberedDir.size(), components.end());
        return result;
    }
    // The root itself is never a candidate: there is no drive to name on this file system.
    for (size_t count = 1; count < components.size(); ++count) {
        const std::vector<std::string> directory(components.begin(), components.begin() + count);
        if (auto archive = Probe(directory)) {
            Remembered = archive;
            RememberedDir = directory;
            result.Covering = archive;
            result.Rest.assign(components.begin() + count, components.end());
            return result;
        }
    }
    return result;
}

std::shared_ptr<Archive> ArchiveLookup::Probe(const std::vector<std::string>& directory) {
    const std::string parent = JoinAbsolute(directory, directory.size() - 1);
    const std::string file = FindIgnoringCase(parent, directory.back() + ".DXA");
    if (file.empty()) return nullptr;
    return OpenCached(file);
}

std::shared_ptr<Archive> ArchiveLookup::OpenCached(const std::string& file) {
    struct stat info;
    if (stat(file.c_str(), &info) != 0) return nullptr;
    auto it = std::find_if(Cache.begin(), Cache.end(), [&](const Opened& o) { return o.File == file; });
    if (it != Cache.end()) {
        if (it->Handle->SameFile(info.st_dev, info.st_ino, info.st_size, info.st_mtime))
            return it->Handle;
        Cache.erase(it);
    }
    auto archive = Archive::Open(file, Key);
    if (archive) Cache.push_back({file, archive});
    return archive;
}

void ArchiveLookup::SetKey(const char* key) {
    std::lock_guard<std::mutex> lock(Mutex);
    Key = MakeKeyBytes(key);
    Cache.clear();
    Remembered.reset();
    RememberedDir.clear();
}

ArchiveLookup& SharedArchiveLookup() {
    static ArchiveLookup lookup;
    return lookup;
}

}  // namespace kit
