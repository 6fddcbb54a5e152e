// Where the game's data, saves and settings are, for the game program and the headless runner
// alike: the data from --data, else the working directory when it holds the data, else the
// installed data folder beside the program; the saves in the data's data/ folder when the data is
// a folder of the player's own and that folder can be written, else in the player's save folder.
#pragma once

#include <string>

struct DataPlaces {
    std::string DataDir;      // the folder the game reads from; the program enters it
    std::string SaveFolder;   // empty: data/ under DataDir; else the folder of the saves
    std::string SaveFolderError;  // why the save folder could not be made; empty when it is there
};

// The process environment as the places depend on it (so tests can give their own).
struct PlaceEnvironment {
    std::string WorkingDir;
    std::string ProgramDir;     // folder of the running program
    std::string Home;
    std::string DataHome;       // where users' saves go ($XDG_DATA_HOME); empty: under Home
    std::string ConfigHome;     // where users' settings go ($XDG_CONFIG_HOME); empty: under Home
};
PlaceEnvironment CurrentEnvironment();

// true when DIR holds the game's pictures (Image/ or Image.DXA).
bool HoldsGameData(const std::string& dir);

// Finds the data and the save folder and makes the save folder when it is the player's. false
// with a message when there is no data anywhere.
bool FindDataPlaces(const std::string& dataOption, const PlaceEnvironment& env, DataPlaces& places,
                    std::string& error);

// $XDG_CONFIG_HOME/hoshifuru/settings.ini (default ~/.config/...).
std::string SettingsPath(const PlaceEnvironment& env);

// Makes a folder and the missing folders above it, private to the user as XDG asks. false with
// the reason when it cannot be made.
bool MakeFolders(const std::string& path, std::string& reason);
