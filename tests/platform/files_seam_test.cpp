// The file seam's promise about permissions, on the platform it is built for: a program of its own
// without a test framework, so that the Windows build runs it under wine as the Linux build runs it
// in its tests. A save passes the replaced file's permissions on, so what a file allowed before a
// replace it allows after, however many replaces follow.
#include <cstdio>
#include <filesystem>
#include <string>

#include "kit/platform/Files.h"

namespace {

int Passed = 0, Failed = 0;

void Check(bool ok, const char* what) {
    ++(ok ? Passed : Failed);
    if (!ok) std::printf("FAILED: %s\n", what);
}

bool Replace(const std::string& path, const std::string& content, unsigned permissions) {
    std::string error;
    const bool done = platform::ReplaceFile(path, path + ".tmp.", content, permissions, error) == platform::Replaced::Done;
    if (!done) std::printf("replace of %s: %s\n", path.c_str(), error.c_str());
    return done;
}

std::string Content(const std::string& path) {
    const auto file = platform::InputFile::OpenRegular(path);
    if (!file) return "(none)";
    std::string text(static_cast<size_t>(file->Size()), '\0');
    text.resize(file->ReadAt(0, text.data(), text.size()));
    return text;
}

// The first save of a file, then many more, each passing on what the file it replaces allows.
void SavesStayWritable(const std::string& folder) {
    const std::string path = folder + "/table.txt";
    Check(Replace(path, "first", 0644), "a new file is made");
    const platform::Entry made = platform::InspectName(path);
    Check(made.Kind == platform::EntryKind::Regular, "the new file is a regular file");
    Check((made.Permissions & 0600) == 0600, "the owner may read and write a new file");
    bool replaced = true;
    for (int save = 2; save <= 10; ++save)
        replaced = Replace(path, "save " + std::to_string(save), platform::InspectName(path).Permissions) && replaced;
    Check(replaced, "nine more saves, each with the permissions of the file it replaces, are made");
    Check(Content(path) == "save 10", "the last save's content is there");
    Check((platform::InspectName(path).Permissions & 0200) != 0, "the owner's write bit survives every replace");
    Check(platform::MayWrite(path), "the file may still be written after ten saves");
}

// A file given no write bit is read-only as the system sees it, and says so in its permissions.
void ReadOnlyIsKept(const std::string& folder) {
    const std::string path = folder + "/read-only.txt";
    Check(Replace(path, "kept", 0444), "a read-only file is made");
    const unsigned permissions = platform::InspectName(path).Permissions;
    Check((permissions & 0222) == 0, "a read-only file has no write bit");
    Check((permissions & 0400) != 0, "a read-only file may still be read");
    Check(Content(path) == "kept", "a read-only file holds what was written");
    std::filesystem::permissions(platform::PathOf(path), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    Check((platform::InspectName(path).Permissions & 0200) != 0, "a file made writable again says so");
}

// A replace the caller calls off at the last moment leaves the old file, and no temporary file.
void RefusedReplaceKeepsTheOld(const std::string& folder) {
    const std::string path = folder + "/refused.txt";
    Check(Replace(path, "old", 0644), "a file to replace is made");
    std::string error;
    const platform::Replaced result =
        platform::ReplaceFile(path, path + ".tmp.", "new", 0644, error, [] { return false; });
    Check(result == platform::Replaced::Refused, "a replace called off says so");
    Check(Content(path) == "old", "a replace called off keeps the old content");
    bool temporary = false;
    for (const std::string& name : platform::FolderNames(folder)) temporary = temporary || name.find(".tmp.") != std::string::npos;
    Check(!temporary, "a replace called off leaves no temporary file");
}

void MissingHasNone(const std::string& folder) {
    const platform::Entry missing = platform::InspectName(folder + "/nothing-here");
    Check(missing.Kind == platform::EntryKind::Missing && missing.Permissions == 0, "a missing name has no permissions");
}

}  // namespace

int main() {
    const std::string working = platform::WorkingFolder();
    const std::string folder = platform::MakeUniqueFolder((working.empty() ? std::string(".") : working) + "/files-seam-");
    if (folder.empty()) return std::printf("cannot make a scratch folder\n"), 1;
    SavesStayWritable(folder);
    ReadOnlyIsKept(folder);
    RefusedReplaceKeepsTheOld(folder);
    MissingHasNone(folder);
    std::error_code ignored;
    std::filesystem::remove_all(platform::PathOf(folder), ignored);
    std::printf("files seam: %d passed, %d failed\n", Passed, Failed);
    return Failed == 0 ? 0 : 1;
}
