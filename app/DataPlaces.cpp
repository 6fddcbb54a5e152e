#include "app/DataPlaces.h"

#include <filesystem>

#include "ProgramInfo.h"
#include "kit/platform/Files.h"
#include "kit/platform/Places.h"
#include "manifest/DataManifest.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* GameFolderName = "hoshifuru";

std::string Env(const char* name) { return platform::Environment(name).value_or(""); }

// XDG base folders must be absolute; a relative value is ignored, as the XDG base directory rules require.
std::string BaseFolder(const std::string& xdg, const PlaceEnvironment& env, const char* fallback) {
    if (!xdg.empty() && xdg[0] == '/') return xdg;
    return env.Home + "/" + fallback;
}

bool IsWritableFolder(const std::string& path) {
    return platform::Inspect(path).Kind == platform::EntryKind::Folder && platform::MayWrite(path);
}

// A data folder of the player's own keeps its saves in its data/ when they can be written there.
bool SavesBesideData(const std::string& dataDir) {
    const std::string saves = dataDir + "/data";
    if (platform::InspectName(saves).Kind != platform::EntryKind::Missing) return IsWritableFolder(saves);
    return IsWritableFolder(dataDir);
}

std::string AbsoluteFrom(const std::string& base, const std::string& path) {
    return path.empty() || path[0] == '/' ? path : base + "/" + path;
}

}  // namespace

PlaceEnvironment CurrentEnvironment() {
    PlaceEnvironment env;
    std::error_code error;
    env.WorkingDir = fs::current_path(error).string();
    const std::string program = platform::ProgramFile();
    if (!program.empty()) env.ProgramDir = fs::path(program).parent_path().string();
    // A relative HOME would put the settings and saves inside whatever folder the game runs in
    // (its own data folder, once it has entered it); like a relative XDG folder it is ignored.
    env.Home = platform::HomeFolder();
    env.DataHome = Env("XDG_DATA_HOME");
    env.ConfigHome = Env("XDG_CONFIG_HOME");
    return env;
}

bool HoldsGameData(const std::string& dir) {
    std::error_code error;
    const std::string pictures = dir + "/" + Data::PictureFolder;
    return fs::is_directory(pictures, error) || fs::is_regular_file(pictures + Data::ArchiveSuffix, error);
}

bool MakeFolders(const std::string& path, std::string& reason) {
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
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
    if (fs::is_directory(path, error)) return true;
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
    if (!MakeFolders(places.SaveFolder, reason))
        places.Warning = "cannot make the save folder (" + reason + "); scores will not be kept";
    return true;
}

std::string SettingsPath(const PlaceEnvironment& env) {
    return BaseFolder(env.ConfigHome, env, ".config") + "/" + GameFolderName + "/settings.ini";
}
