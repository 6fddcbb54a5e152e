#include "app/DataPlaces.h"

#include "ProgramInfo.h"
#include "kit/platform/Files.h"
#include "kit/platform/Places.h"
#include "manifest/DataManifest.h"

namespace {

constexpr const char* GameFolderName = "hoshifuru";

// XDG base folders must be absolute; a relative value is ignored, as the XDG base directory rules require.
std::string BaseFolder(const std::string& xdg, const PlaceEnvironment& env, const char* fallback) {
    if (platform::IsAbsolute(xdg)) return xdg;
    return env.Home + "/" + fallback;
}

// Through the platform's calls, not std::filesystem: on Windows that takes a narrow path in the
// legacy code page, not UTF-8.
bool IsFolder(const std::string& path) { return platform::Inspect(path).Kind == platform::EntryKind::Folder; }

bool IsWritableFolder(const std::string& path) {
    return IsFolder(path) && platform::MayWrite(path);
}

// A data folder of the player's own keeps its saves in its data/ when they can be written there.
bool SavesBesideData(const std::string& dataDir) {
    const std::string saves = dataDir + "/data";
    if (platform::InspectName(saves).Kind != platform::EntryKind::Missing) return IsWritableFolder(saves);
    return platform::SavesMakeDataFolderInGame() && IsWritableFolder(dataDir);
}

std::string AbsoluteFrom(const std::string& base, const std::string& path) {
    return path.empty() || platform::IsAbsolute(path) ? path : base + "/" + path;
}

}  // namespace

PlaceEnvironment CurrentEnvironment() {
    PlaceEnvironment env;
    env.WorkingDir = platform::WorkingFolder();
    env.ProgramDir = platform::ProgramFolder();
    // A relative HOME would put the settings and saves inside whatever folder the game runs in
    // (its own data folder, once it has entered it); like a relative XDG folder it is ignored.
    env.Home = platform::HomeFolder();
    // The system's rules for these (XDG_DATA_HOME and XDG_CONFIG_HOME on Linux, the roaming
    // application data folder on Windows).
    env.DataHome = platform::UserDataBase();
    env.ConfigHome = platform::UserConfigBase();
    return env;
}

bool HoldsGameData(const std::string& dir) {
    const std::string pictures = dir + "/" + Data::PictureFolder;
    return IsFolder(pictures) || platform::Inspect(pictures + Data::ArchiveSuffix).Kind == platform::EntryKind::Regular;
}

bool MakeFolders(const std::string& path, std::string& reason) {
    if (IsFolder(path)) return true;
    size_t from = 1;
    while (from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string part = path.substr(0, slash);
        if (!platform::MakeFolder(part, true)) {
            const std::string why = platform::LastErrorText();
            // Something else of that name is told below, as the path not being a folder.
            if (platform::InspectName(part).Kind == platform::EntryKind::Missing) {
                reason = part + ": " + why;
                return false;
            }
        }
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (IsFolder(path)) return true;
    reason = path + ": not a folder";
    return false;
}

bool FindDataPlaces(const std::string& dataOption, const PlaceEnvironment& env, DataPlaces& places,
                    std::string& error) {
    places = DataPlaces{};
    bool own = true;
    if (!dataOption.empty()) {
        places.DataDir = AbsoluteFrom(env.WorkingDir, dataOption);
    } else if (HoldsGameData(env.WorkingDir)) {
        places.DataDir = env.WorkingDir;
    } else {
        const std::string installed = env.ProgramDir + "/" + InstalledDataFromProgram;
        if (env.ProgramDir.empty() || !HoldsGameData(installed)) {
            error = "no game data: neither the working directory nor " + installed +
                    " holds Image/ or Image.DXA (give the folder with --data DIR)";
            return false;
        }
        places.DataDir = installed;
        own = false;
    }
    if (own && SavesBesideData(places.DataDir)) return true;
    places.SaveFolder = BaseFolder(env.DataHome, env, ".local/share") + "/" + GameFolderName;
    std::string reason;
    if (!MakeFolders(places.SaveFolder, reason)) places.SaveFolderError = reason;
    return true;
}

std::string SettingsPath(const PlaceEnvironment& env) {
    return BaseFolder(env.ConfigHome, env, ".config") + "/" + GameFolderName + "/settings.ini";
}
