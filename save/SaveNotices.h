// What could not be kept, for the player to see on the screen: standard error is read by nobody
// who started the game from a desktop, and on Windows it goes nowhere. The saves and the settings
// post what went wrong here; the game takes it and shows it.
#pragma once

#include <string>
#include <vector>

enum class SaveTrouble {
    NotSaved,      // a write failed and the old file stayed; Reason holds the system's words
    ReadOnly,      // the file is read-only (the player made it so) and stays as it is
    LeftAlone,     // the file cannot be read, or is not a regular file, and stays as it is
    NoSaveFolder,  // the save folder (Path) could not be made: nothing will be kept
};

struct SaveNotice {
    SaveTrouble Trouble = SaveTrouble::NotSaved;
    std::string Path;    // the file or folder where it is on disk
    std::string Reason;  // the system's words, when it gave any
    bool operator==(const SaveNotice&) const = default;
};

// Keeps a notice until the game takes it. A notice already waiting is not kept twice, and only
// the first few wait: a game that never takes them does not grow.
void PostSaveNotice(SaveNotice notice);
// The notices posted since the last call, oldest first.
std::vector<SaveNotice> TakeSaveNotices();
