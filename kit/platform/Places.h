// Where a user's files go and what the environment says, as each platform names them.
#pragma once

#include <optional>
#include <string>

namespace platform {

// An environment variable, or nothing when unset.
std::optional<std::string> Environment(const char* name);

// The user's home folder (the environment's, else the account's); empty when none is known.
std::string HomeFolder();

// The folder under which games keep the user's saves, and the one for settings (the base-directory
// rules on Linux: XDG_DATA_HOME else ~/.local/share, XDG_CONFIG_HOME else ~/.config, relative
// values ignored). Empty when none is known.
std::string UserDataBase();
std::string UserConfigBase();

// Whether a game folder of the player's own that has no data folder yet gets one for its saves.
// On Linux it does (the game played from a folder the player made); on Windows, where every
// unpacked game folder can be written and is started from itself, saves stay in the user's
// folder unless the player made the data folder (portable mode).
bool SavesMakeDataFolderInGame();

// The running program's own file, for finding installed data beside it; empty when unknown.
std::string ProgramFile();
// The folder that file is in; empty when unknown.
inline std::string ProgramFolder() {
    const std::string program = ProgramFile();
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

}  // namespace platform
