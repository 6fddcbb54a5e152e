#include "app/SettingsFile.h"

#include <algorithm>
#include <memory>

#include "app/DataPlaces.h"
#include "kit/platform/Files.h"
#include "save/AtomicFile.h"

namespace {

// Why a settings file that cannot be opened as one is not used.
std::string WhyNotOpened(const std::string& path) {
    const std::string error = platform::LastErrorText();
    switch (platform::Inspect(path).Kind) {
        case platform::EntryKind::Folder: return "is a folder, not a file";
        case platform::EntryKind::Other: return "is not a regular file";
        default: return "cannot be read: " + error;
    }
}

// The whole file, or false with the reason it cannot be used.
bool ReadWhole(const std::string& path, std::string& text, std::string& reason) {
    const auto file = platform::InputFile::OpenRegular(path);
    if (!file) return reason = WhyNotOpened(path), false;
    if (file->Size() > MaxSettingsBytes) return reason = "is larger than 1 MB", false;
    // One byte more than allowed tells a file that grew past the limit since it was opened.
    text.resize(static_cast<size_t>(std::min<int64_t>(file->Size(), MaxSettingsBytes)) + 1);
    text.resize(file->ReadAt(0, text.data(), text.size()));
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

GameSettings ReadSettingsFile(const std::string& path, std::vector<std::string>& warnings, bool* leftAlone,
                              std::string* text) {
    if (leftAlone) *leftAlone = false;
    std::string whole, reason;
    if (text) text->clear();
    if (platform::InspectName(path).Kind == platform::EntryKind::Missing) return DefaultSettings();
    if (!ReadWhole(path, whole, reason)) {
        warnings.push_back(reason + "; the defaults are used and the file is left as it is");
        if (leftAlone) *leftAlone = true;
        return DefaultSettings();
    }
    if (text) *text = whole;
    return ParseSettings(whole, warnings);
}

bool WriteSettingsFile(const std::string& path, const GameSettings& settings) {
    return MakeFolderOf(path) && WriteFileAtomically(path.c_str(), FormatSettings(settings));
}

SettingsSaved SaveSettingsChanges(const std::string& path, const GameSettings& before, const GameSettings& after) {
    // A merge made again later (over another tab's file) owns all it uses.
    const auto leftAlone = std::make_shared<bool>(false);
    const bool written = MakeFolderOf(path) && SaveMerged(path.c_str(), [path, before, after, leftAlone]() -> std::optional<std::string> {
        // What the file says was said at start; a file changed since is read only for its values.
        std::vector<std::string> ignored;
        std::string text;
        const GameSettings file = ReadSettingsFile(path, ignored, leftAlone.get(), &text);
        if (*leftAlone) return std::nullopt;
        const GameSettings merged = MergeChanges(file, before, after);
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return FormatSettings(merged);
        return UpdateSettingsText(text, file, merged);
    });
    return *leftAlone ? SettingsSaved::LeftAlone : written ? SettingsSaved::Written : SettingsSaved::Failed;
}
