#include "kit/platform/Places.h"

#include <windows.h>
#include <shlobj.h>

#include "kit/platform/WideText.h"

namespace platform {

namespace {

// Forward slashes throughout, as the game joins its paths; the wide calls accept either.
std::string GamePath(std::wstring_view wide) {
    std::string path = Utf8(wide);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path) == S_OK) folder = GamePath(path);
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::optional<std::string> Environment(const char* name) {
    const std::wstring wideName = Wide(name);
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (length == 0) return std::nullopt;
    std::wstring value(length, L'\0');
    const DWORD got = GetEnvironmentVariableW(wideName.c_str(), value.data(), length);
    value.resize(got);
    return Utf8(value);
}

std::string HomeFolder() { return KnownFolder(FOLDERID_Profile); }

// Saves and settings both live in the roaming application data folder, where Windows users and
// their backups expect a game's files (they follow a roaming profile).
std::string UserDataBase() { return KnownFolder(FOLDERID_RoamingAppData); }
std::string UserConfigBase() { return KnownFolder(FOLDERID_RoamingAppData); }

bool SavesMakeDataFolderInGame() { return false; }

std::string ProgramFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return GamePath(std::wstring_view(path.data(), length));
        path.resize(path.size() * 2);
    }
}

}  // namespace platform
