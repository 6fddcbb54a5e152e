// concurrent_saves: five games saving into one save folder at the same moment, with the disk's
// flush slowed down so that their saves overlap for certain. Each game starts as the game does
// (removing what killed writers left) a little after the one before, while that one's save is
// still being flushed, then saves its result. Afterwards every save must have succeeded and every
// result must be in the table: no game may merge into a table another is replacing, nor remove the
// file another is writing. The same for five challenges cleared at once. Works in a fresh folder
// of its own; exits 0 when all holds. All of it again with something else in the lock file's place,
// and a save stalled longer than the lock is waited for, which must not drop a score saved meanwhile.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "game/RunModes.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"
#include "save/ScoreFiles.h"
#include "scenes/ChallengeScreen.h"

namespace fs = std::filesystem;

namespace {

constexpr int Games = 5;
constexpr auto SlowFlush = std::chrono::milliseconds(150);
// Longer than a game waits for the lock.
constexpr auto StalledFlush = std::chrono::milliseconds(6000);
std::chrono::milliseconds FlushDelay = SlowFlush;
// Shorter than a flush: the next game starts while the save before it is still on its way.
constexpr auto StartGap = std::chrono::milliseconds(60);

void StartUpCleanUp() {
    for (const char* saved : Data::SaveFiles) RemoveUnfinishedWrites(saved);
}

// Runs `save(game)` in five processes released together, each StartGap after the one before; the
// number of processes whose save failed.
int FailedSaves(const std::function<bool(int game)>& save) {
    int gate[2];
    if (pipe(gate) != 0) return Games;
    pid_t children[Games];
    for (int game = 0; game < Games; ++game) {
        children[game] = fork();
        if (children[game] == 0) {
            close(gate[1]);
            char byte;
            while (read(gate[0], &byte, 1) > 0) {}
            std::this_thread::sleep_for(StartGap * game);
            StartUpCleanUp();
            _exit(save(game) ? 0 : 1);
        }
    }
    close(gate[0]);
    close(gate[1]);
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed;
}

// Names in data/ other than the saved files and their locks: temporaries left behind.
std::set<std::string> Leftovers() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("data")) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.' && name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0) continue;
        if (name[0] == '.') names.insert(name);
    }
    return names;
}

// Callers write `held = Check(...) && held`: every check runs, in the order written, and one
// failure hides no other.
bool Check(bool holds, const char* what) {
    if (!holds) std::fprintf(stderr, "concurrent_saves: FAILED: %s\n", what);
    return holds;
}

bool ScoresOfFiveGames() {
    const int failed = FailedSaves([](int game) { return RecordRunResult(0, 100 + game); });
    int32_t table[ScoreRows] = {0, 0, 0, 0, 0};
    ReadScoreFile(ScoreFileName(0), table, nullptr);
    bool all = true;
    for (int game = 0; game < Games; ++game) all = all && table[game] == 100 + Games - 1 - game;
    std::printf("scores: %d %d %d %d %d, %d saves failed\n", table[0], table[1], table[2], table[3], table[4], failed);
    bool held = Check(failed == 0, "every score save succeeds");
    held = Check(all, "the table holds all five scores") && held;
    return Check(Leftovers().empty(), "no temporary file is left") && held;
}

bool ClearsOfFiveGames() {
    const int failed = FailedSaves([](int game) {
        uint8_t cleared[ChallengeCount] = {};
        cleared[game] = 1;
        return WriteChallengeProgress(cleared);
    });
    const int file = KitFileOpen(ChallengeProgressPath, 0);
    int kept = 0;
    for (int k = 0; k < ChallengeCount; ++k) {
        int flag = 0;
        KitFileScan(file, "%d", &flag);
        kept += k < Games && flag == 1;
    }
    KitFileClose(file);
    std::printf("challenges: %d of %d clears kept, %d saves failed\n", kept, Games, failed);
    bool held = Check(failed == 0, "every progress save succeeds");
    held = Check(kept == Games, "all five clears are kept") && held;
    return Check(Leftovers().empty(), "no temporary file is left") && held;
}

// What may have a lock file's name: the games must take turns whatever the player left there.
struct LockName {
    const char* What;
    void (*Make)(const std::string& path);
};
const LockName LockNames[] = {
    {"a lock file", [](const std::string&) {}},
    {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0644); }},
    {"a folder", [](const std::string& path) { fs::create_directory(path); }},
    {"a dangling link", [](const std::string& path) { fs::create_symlink("nowhere", path); }},
    {"a link to a file", [](const std::string& path) {
         std::fclose(std::fopen("elsewhere", "w"));
         fs::create_symlink("../elsewhere", path);
     }},
    {"a file nobody may open", [](const std::string& path) {
         std::fclose(std::fopen(path.c_str(), "w"));
         fs::permissions(path, fs::perms::none);
     }},
};

// A save that stalls longer than another game waits for the lock (a slow disk, a network home):
// the other game saves meanwhile, and the stalled one must not drop that score when it goes on.
bool AStalledSaveKeepsTheScoreSavedMeanwhile() {
    const int failed = FailedSaves([](int game) {
        if (game >= 2) return true;
        if (game == 0) FlushDelay = StalledFlush;
        else std::this_thread::sleep_for(StartGap);
        return RecordRunResult(0, 200 + game);
    });
    int32_t table[ScoreRows] = {0, 0, 0, 0, 0};
    ReadScoreFile(ScoreFileName(0), table, nullptr);
    std::printf("a stalled save: %d %d, %d saves failed\n", table[0], table[1], failed);
    const bool held = Check(failed == 0, "both saves succeed");
    return Check(table[0] == 201 && table[1] == 200, "the table holds both scores") && held;
}

}  // namespace

// The slowed disk: every flush of this program takes FlushDelay, as on a busy disk. The saves call
// it through the C library, which this definition stands in for.
extern "C" int fsync(int fd) {
    std::this_thread::sleep_for(FlushDelay);
    return static_cast<int>(syscall(SYS_fsync, fd));
}

int main() {
    std::string folder = (fs::temp_directory_path() / "concurrent-saves-XXXXXX").string();
    if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0) return std::perror("concurrent_saves"), 2;
    bool held = true;
    for (const LockName& lock : LockNames) {
        fs::remove_all("data");
        fs::remove("elsewhere");
        fs::create_directory("data");
        for (const char* saved : {Data::OnePlayerScores, Data::ChallengeProgress}) {
            const fs::path path(saved);
            lock.Make((path.parent_path() / ("." + path.filename().string() + ".lock")).string());
        }
        std::printf("the lock file's name holds %s:\n", lock.What);
        held = ScoresOfFiveGames() && held;
        held = ClearsOfFiveGames() && held;
    }
    fs::remove_all("data");
    fs::create_directory("data");
    held = AStalledSaveKeepsTheScoreSavedMeanwhile() && held;
    fs::remove_all(folder);
    return held ? 0 : 1;
}
