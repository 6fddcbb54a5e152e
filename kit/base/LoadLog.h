// The record of every load the kit was asked for, read back by the headless tools through
// KitHeadlessLoadLog. Every kit loader (pictures, sounds, text files) reports here.
#pragma once

#include <string>
#include <vector>

namespace kit {

struct LoadRecord {
    std::string Path;
    bool Loaded;
};

// Appends one entry while the log is kept; repeated loads of a cached path are recorded again.
void RecordLoad(const std::string& path, bool loaded);
// Only a headless run keeps the log, and only when its options ask for it, so long sessions
// never grow it. Off until KitUseHeadless.
void KeepLoadLog(bool keep);
void ClearLoadLog();
const std::vector<LoadRecord>& LoadRecords();

}  // namespace kit
