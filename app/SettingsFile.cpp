#include "app/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/DataPlaces.h"
#include "save/AtomicFile.h"

namespace {

// The whole file, or false with the reason it cannot be used.
bool ReadWhole(const std::string& path, std::string& text, std::string& reason) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return reason = std::string("cannot be read: ") + std::strerror(errno), false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return reason = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file", false;
    }
    if (info.st_size > MaxSettingsBytes) {
        close(fd);
        return reason = "is larger than 1 MB", false;
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0 && text.size() <= static_cast<size_t>(MaxSettingsBytes))
        text.append(buffer, static_cast<size_t>(got));
    const int readError = got < 0 ? errno : 0;
    close(fd);
    if (readError != 0) return reason = std::string("cannot be read: ") + std::strerror(readError), false;
    if (text.size() > static_cast<size_t>(MaxSettingsBytes)) return reason = "is larger than 1 MB", false;
    if (text.find('\0') != std::string::npos) return reason = "is not a text file", false;
    return true;
}

bool MakeFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string reason;
    return slash == std::string::npos || slash == 0 || MakeFolders(path.substr(0, slash), reason);
}

}  // namespace

GameSettings ReadSettingsFile(const std::string& path, std::vector<std::string>& warnings, bool* leftAlone) {
    if (leftAlone) *leftAlone = false;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) return DefaultSettings();
    std::string text, reason;
    if (!ReadWhole(path, text, reason)) {
        warnings.push_back(reason + "; the defaults are used and the file is left as it is");
        if (leftAlone) *leftAlone = true;
        return DefaultSettings();
    }
    return ParseSettings(text, warnings);
}

bool WriteSettingsFile(const std::string& path, const GameSettings& settings) {
    return MakeFolderOf(path) && WriteFileAtomically(path.c_str(), FormatSettings(settings));
}

SettingsSaved SaveSettingsChanges(const std::string& path, const GameSettings& before, const GameSettings& after) {
    MakeFolderOf(path);
    const SaveLock lock(path.c_str());
    // What the file says was said at start; a file changed since is read only for its values.
    std::vector<std::string> ignored;
    bool leftAlone = false;
    const GameSettings file = ReadSettingsFile(path, ignored, &leftAlone);
    if (leftAlone) return SettingsSaved::LeftAlone;
    return WriteSettingsFile(path, MergeChanges(file, before, after)) ? SettingsSaved::Written : SettingsSaved::Failed;
}
