#include "kit/platform/Places.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

// Base folders must be absolute; a relative value is ignored, as the base-directory rules require.
std::string BaseFolder(const char* variable, const char* underHome) {
    const std::optional<std::string> value = Environment(variable);
    if (value && !value->empty() && (*value)[0] == '/') return *value;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/" + underHome;
}

}  // namespace

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string HomeFolder() {
    const std::optional<std::string> home = Environment("HOME");
    if (home && !home->empty() && (*home)[0] == '/') return *home;
    // A user without a home folder gets the one Debian gives such users, which cannot be made.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && *user->pw_dir ? user->pw_dir : "/nonexistent";
}

std::string UserDataBase() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

std::string UserConfigBase() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

bool SavesMakeDataFolderInGame() { return true; }

std::string ProgramFile() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

}  // namespace platform
