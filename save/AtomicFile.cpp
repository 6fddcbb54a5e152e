#include "save/AtomicFile.h"

#include <cctype>
#include <functional>
#include <optional>
#include <cstdio>
#include <set>
#include <string>

#include "kit/KitDesktop.h"
#include "kit/platform/FileLock.h"
#include "kit/platform/Files.h"
#include "kit/platform/Processes.h"
#include "kit/platform/SharedStorage.h"
#include "save/SaveNotices.h"

namespace {

constexpr unsigned DefaultMode = 0644;
// A save holds its table's lock for milliseconds; a game that waits longer than this for it goes
// on without it rather than hang at the end of a run.
constexpr int LockWaitMilliseconds = 5000;
// How often a save merges again into a table that changed under it before it gives up.
constexpr int MaxMerges = 8;
// A temporary file is a save in progress for seconds; one this old was left by a killed save, even
// when its writer's process id means nothing here (a game of another machine or container).
constexpr int64_t LeftoverSeconds = 600;

// Hidden, so that a file left by a process killed mid-write is not mistaken for a table.
std::string TempPrefixFor(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
}

std::string FolderPrefixOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The writer's process id is in the name, so that a game starting while another one saves can
// tell that other game's file from one whose writer was killed.
std::string WritersPrefixFor(const std::string& path) {
    return FolderPrefixOf(path) + TempPrefixFor(path) + std::to_string(platform::ProcessId()) + ".";
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool AllAlphanumeric(const std::string& text) {
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Whether `rest`, what follows the temporary prefix in a name, is the name of a write whose writer
// is gone: "PID.XXXXXX" with no such process any more, or a bare "XXXXXX" (the names of older
// games, which could not say their writer).
bool LeftByGoneWriter(const std::string& rest) {
    const size_t suffix = platform::TempSuffixLength();
    if (rest.size() == suffix) return AllAlphanumeric(rest);
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || rest.size() - dot - 1 != suffix) return false;
    const std::string pid = rest.substr(0, dot);
    if (!AllDigits(pid) || pid.size() > 9 || !AllAlphanumeric(rest.substr(dot + 1))) return false;
    return !platform::ProcessAlive(std::stoi(pid));
}

// Messages name the file where it is on disk, which is what the player can go and look at: a save
// folder inside the game folder is relative to it, not to where the player started the game.
std::string OnDisk(const std::string& path) {
    if (platform::IsAbsolute(path)) return path;
    const std::string working = platform::WorkingFolder();
    return working.empty() ? path : working + "/" + path;
}

void SayNotSaved(const std::string& path, const std::string& why) {
    const std::string where = OnDisk(path);
    std::fprintf(stderr, "hoshifuru: %s was not saved (%s)\n", where.c_str(), why.c_str());
    PostSaveNotice({SaveTrouble::NotSaved, where, why});
}

// The save folders whose loss the player has been told of.
std::set<std::string>& FoldersSaidMissing() {
    static std::set<std::string> said;
    return said;
}

// Said once per file: every later save of it meets the same file.
void SayLeftAlone(const std::string& path, SaveTrouble trouble, const char* why) {
    static std::set<std::string> said;
    if (!said.insert(path).second) return;
    const std::string where = OnDisk(path);
    std::fprintf(stderr, "hoshifuru: cannot keep %s there: it %s, so it is left as it is\n", where.c_str(), why);
    PostSaveNotice({trouble, where, {}});
}

// What the file in `path`'s place allows: true with the permissions for the new file, or false
// when it is a regular file that must be left alone.
bool ReplaceablePermissions(const std::string& path, unsigned& permissions) {
    permissions = DefaultMode;
    const platform::Entry name = platform::InspectName(path);
    if (name.Kind == platform::EntryKind::Missing) return true;
    // A link is judged by what a read would open, but its target's permissions are never taken over.
    // A FIFO, a device or a folder is left as the settings file is: the player put it there.
    const platform::EntryKind opened = platform::Inspect(path).Kind;
    if (opened == platform::EntryKind::Missing) return true;
    if (opened != platform::EntryKind::Regular) {
        SayLeftAlone(path, SaveTrouble::LeftAlone, "is not a regular file");
        return false;
    }
    if (name.Kind == platform::EntryKind::Regular) permissions = name.Permissions;
    if (!platform::MayRead(path)) {
        SayLeftAlone(path, SaveTrouble::LeftAlone, "cannot be read");
        return false;
    }
    if (!platform::MayWrite(path)) {
        SayLeftAlone(path, SaveTrouble::ReadOnly, "is read-only");
        return false;
    }
    return true;
}

// Makes the folder when it is missing, so that the first two saves into a new folder take turns too.
std::string PrepareLockFor(const char* path) {
    const std::string target = KitSavePath(path);
    platform::MakeFolder(platform::FolderOf(target), false);
    return FolderPrefixOf(target) + TempPrefixFor(target) + "lock";
}

// WriteFileAtomically, asking `unchanged` before the new file takes the old one's place (Refused
// when it says no).
platform::Replaced Write(const char* path, std::string_view content, const std::function<bool()>& unchanged) {
    const std::string target = KitSavePath(path);
    const std::string folder = platform::FolderOf(target);
    unsigned permissions = DefaultMode;
    if (!ReplaceablePermissions(target, permissions)) return platform::Replaced::Failed;
    if (!platform::MakeFolder(folder, false)) {
        if (FoldersSaidMissing().count(folder) == 0) SayNotSaved(target, platform::LastErrorText());
        return platform::Replaced::Failed;
    }
    std::string why;
    const platform::Replaced replaced =
        platform::ReplaceFile(target, WritersPrefixFor(target), content, permissions, why, unchanged);
    if (replaced == platform::Replaced::Failed) SayNotSaved(target, why);
    return replaced;
}

// Held around a read-merge-write of a saved file, so that games sharing a save folder take turns
// and none merges into a table another is replacing. The lock is a hidden file beside the saved
// one (".NAME.lock"), or the stand-in every game takes when something else has that name.
class SaveLock {
public:
    explicit SaveLock(const char* path);

private:
    const std::string LockPath;  // before Lock, which is made with it
    platform::FileLock Lock;
};

// Said once: every later save meets the same lock.
void SayAboutLock(const std::string& line) {
    static std::set<std::string> said;
    if (said.insert(line).second) std::fprintf(stderr, "hoshifuru: %s\n", line.c_str());
}

SaveLock::SaveLock(const char* path) : LockPath(PrepareLockFor(path)), Lock(LockPath, LockWaitMilliseconds) {
    const std::string lockPath = OnDisk(LockPath);
    if (Lock.StandIn()) SayAboutLock(lockPath + " is not a lock file; the games take turns another way");
    if (Lock.TimedOut())
        std::fprintf(stderr,
                     "hoshifuru: another game has been saving %s for too long; saving without waiting, and merging "
                     "again if it saves first\n",
                     OnDisk(KitSavePath(path)).c_str());
    // Without the folder there is nothing to take turns at: the save itself fails and says so.
    else if (!Lock.Held() && platform::Inspect(platform::FolderOf(lockPath)).Kind == platform::EntryKind::Folder)
        SayAboutLock("cannot take turns with other games at " + lockPath + " (" + Lock.Failure() +
                     "); saving without waiting, and merging again if another saves first");
}

}  // namespace

bool WriteFileAtomically(const char* path, std::string_view content) {
    return path != nullptr && *path != '\0' && Write(path, content, nullptr) == platform::Replaced::Done;
}

void RemoveUnfinishedWrites(const char* path) {
    const std::string target = KitSavePath(path);
    const std::string prefix = TempPrefixFor(target);
    const std::string folder = platform::FolderOf(target);
    for (const std::string& name : platform::FolderNames(folder)) {
        if (name.compare(0, prefix.size(), prefix) != 0 || !LeftByGoneWriter(name.substr(prefix.size()))) continue;
        const std::string leftover = folder + "/" + name;
        const std::optional<int64_t> age = platform::SecondsSinceModified(leftover);
        if (platform::InspectName(leftover).Kind == platform::EntryKind::Regular && age && *age >= LeftoverSeconds)
            platform::RemoveFile(leftover);
    }
}

void SayNoSaveFolder(const std::string& folder, const std::string& why) {
    if (!FoldersSaidMissing().insert(folder).second) return;
    std::fprintf(stderr, "hoshifuru: cannot make the save folder %s (%s); scores will not be kept\n",
                 OnDisk(folder).c_str(), why.c_str());
    PostSaveNotice({SaveTrouble::NoSaveFolder, OnDisk(folder), why});
}

bool SaveMerged(const char* path, const std::function<std::optional<std::string>()>& merge) {
    if (path == nullptr || *path == '\0') return false;
    const SaveLock lock(path);
    const std::string target = KitSavePath(path);
    for (int merges = 0; merges < MaxMerges; ++merges) {
        const std::optional<platform::FileIdentity> before = platform::IdentityOf(target);
        const std::optional<std::string> content = merge();
        if (!content) return false;
        const platform::Replaced replaced = Write(path, *content, [&] { return platform::IdentityOf(target) == before; });
        if (replaced == platform::Replaced::Done)
            platform::RedoUntilStored(target, [file = std::string(path), merge] { SaveMerged(file.c_str(), merge); });
        if (replaced != platform::Replaced::Refused) return replaced == platform::Replaced::Done;
    }
    SayNotSaved(target, "other games kept changing it");
    return false;
}
