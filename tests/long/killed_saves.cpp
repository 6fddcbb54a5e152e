// killed-saves ROUNDS FOLDER: kills a writer of FOLDER/data/HitoriScore.kmr at ROUNDS random moments
// and checks after each kill that the table is exactly one whole table, never older than the last
// one seen, and that the hidden temporary files a killed writer left are gone once the next writer
// has started. Prints how many kills landed mid-write and how many tables got through.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "save/AtomicFile.h"
#include "save/ScoreFiles.h"

namespace fs = std::filesystem;

namespace {

const char* const Table = "data/HitoriScore.kmr";

// Generation n: every score and the rank derive from n, so a mix of two tables shows.
std::string Generation(int32_t n) {
    const int32_t table[ScoreRows] = {n * 5 + 4, n * 5 + 3, n * 5 + 2, n * 5 + 1, n * 5};
    return FormatScoreFile(table, n % 6);
}

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The generation the table holds, or -1 when it is not exactly one whole table.
int32_t WholeGeneration(const std::string& text) {
    int first = -1;
    if (std::sscanf(text.c_str(), "%d", &first) != 1) return -1;
    const int32_t n = (first - 4) / 5;
    return text == Generation(n) ? n : -1;
}

std::set<std::string> Leftovers() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("data"))
        if (entry.path().filename() != "HitoriScore.kmr") names.insert(entry.path().string());
    return names;
}

// A game start followed by saves without end, continuing after generation `last`. Says on
// `started` when the start is over, so that the kill lands among the saves.
[[noreturn]] void Writer(int32_t last, int started) {
    RemoveUnfinishedWrites(Table);
    const char done = 1;
    if (write(started, &done, 1) != 1) _exit(1);
    for (int32_t n = last + 1;; ++n) WriteFileAtomically(Table, Generation(n));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: killed-saves ROUNDS FOLDER\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    fs::create_directories(fs::path(argv[2]) / "data");
    fs::current_path(argv[2]);
    if (!WriteFileAtomically(Table, Generation(0))) return std::fprintf(stderr, "cannot write %s\n", Table), 1;

    // Waits up to a few writes long, so kills land before, during and after writes.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) WriteFileAtomically(Table, Generation(0));
    const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 20;
    const long longestWait = oneWrite.count() * 6 + 1000;

    std::mt19937 random(std::random_device{}());
    int32_t last = 0;
    int whole = 0, advanced = 0, midWrite = 0, removed = 0;
    std::set<std::string> previous;
    for (int round = 0; round < rounds; ++round) {
        int started[2];
        if (pipe(started) != 0) return std::perror("pipe"), 1;
        const pid_t child = fork();
        if (child < 0) return std::perror("fork"), 1;
        if (child == 0) Writer(last, started[1]);
        char done = 0;
        const bool began = read(started[0], &done, 1) == 1;
        close(started[0]);
        close(started[1]);
        if (!began) return std::printf("round %d: the writer did not start\n", round), 1;
        usleep(static_cast<useconds_t>(random() % longestWait));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const std::string text = ReadAll(Table);
        const int32_t n = WholeGeneration(text);
        if (n < last) {
            std::printf("round %d: %s table: \"%s\"\n", round, n < 0 ? "broken" : "older", text.c_str());
            return 1;
        }
        ++whole;
        if (n > last) ++advanced;
        last = n;
        // What the killed writer before this one left must be gone: this one started after it.
        for (const std::string& name : previous) {
            if (fs::exists(name)) return std::printf("round %d: %s was not removed\n", round, name.c_str()), 1;
            ++removed;
        }
        previous = Leftovers();
        if (!previous.empty()) ++midWrite;
        // As if the next game started eleven minutes later: a fresher one may be another machine's
        // save in progress, and stays.
        for (const std::string& name : previous)
            fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::minutes(11));
    }
    std::printf("%d kills: %d whole tables, %d with a newer table, %d mid-write (temporary file left), "
                "%d leftovers removed at the next start, last generation %d\n",
                rounds, whole, advanced, midWrite, removed, last);
    return whole == rounds && advanced > 0 && midWrite > 0 ? 0 : 1;
}
