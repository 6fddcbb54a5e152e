// What the sound costs per 1/60 s: the game-thread decode of the streamed music (Pump) and the
// mix of music plus effects (MixInto), over one minute of play with effects retriggered often.
//
// Usage: bench-audio_bench [DATA_DIR]   (default: build/game, else game, from the working folder)
// The data folder is the one make-data writes; its BGM/ and SE/ files are measured.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/audio/Audio.h"
#include "manifest/DataManifest.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// CPU time of this thread: on a busy machine the wall clock also counts other programs' turns.
double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

fs::path FindData(int argc, char** argv) {
    if (argc > 1) return argv[1];
    for (const char* candidate : {"build/game", "game"}) {
        if (fs::is_directory(fs::path(candidate) / Data::MusicFolder)) return candidate;
    }
    return {};
}

struct Figures {
    std::vector<double> Values;
    void Print(const char* name) {
        std::sort(Values.begin(), Values.end());
        double sum = 0;
        for (double v : Values) sum += v;
        const auto at = [&](double share) { return Values[size_t(share * double(Values.size() - 1))]; };
        std::printf("%-26s mean %7.1f us  median %7.1f us  p99 %7.1f us  max %7.1f us\n", name,
                    sum / double(Values.size()), at(0.5), at(0.99), Values.back());
    }
};

int LoadTimed(const std::string& path) {
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuMicros();
    const int handle = KitLoadSound(path.c_str(), 3, -1);
    std::printf("load %-40s wall %8.2f ms  cpu %8.2f ms%s\n", fs::path(path).filename().string().c_str(),
                MicrosSince(start) / 1000, (ThreadCpuMicros() - cpuStart) / 1000, handle < 0 ? "  (failed)" : "");
    return handle;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path data = FindData(argc, argv);
    const std::vector<std::string> music = FilesIn(data / Data::MusicFolder);
    const std::vector<std::string> effectFiles = FilesIn(data / Data::SoundFolder);
    if (music.empty() || effectFiles.empty()) {
        std::fprintf(stderr, "no BGM/ and SE/ under '%s': run make-data or pass the data folder\n",
                     data.string().c_str());
        return 1;
    }
    kit::audio::InitWithoutDevice();
    const int rate = kit::audio::MixRate();
    const int frameSamples = rate / 60;

    std::vector<int> songs;
    for (const auto& path : music) songs.push_back(LoadTimed(path));
    std::vector<int> effects;
    for (const auto& path : effectFiles) {
        const int handle = LoadTimed(path);
        if (handle >= 0) effects.push_back(handle);
    }
    // Every piece costs the same to decode per second; the last one stands for all.
    const int song = songs.back();
    KitSetSoundLoopPosition(1000, song);
    KitPlaySound(song, 3, 1);

    std::vector<int16_t> out(size_t(frameSamples) * 2);
    Figures pump;
    Figures mix;
    Figures pumpCpu;
    Figures mixCpu;
    const int frames = 60 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        // Every effect is retriggered every 20 frames, each at its own phase: with up to three
        // voices each, most of them sound at once.
        for (size_t i = 0; i < effects.size(); ++i) {
            if ((frame + int(i) * 3) % 20 == 0) KitPlaySound(effects[i], 1, 1);
        }
        auto start = Clock::now();
        double cpuStart = ThreadCpuMicros();
        kit::audio::Pump();
        pump.Values.push_back(MicrosSince(start));
        pumpCpu.Values.push_back(ThreadCpuMicros() - cpuStart);
        start = Clock::now();
        cpuStart = ThreadCpuMicros();
        kit::audio::MixInto(out.data(), frameSamples);
        mix.Values.push_back(MicrosSince(start));
        mixCpu.Values.push_back(ThreadCpuMicros() - cpuStart);
    }
    std::printf("%d frames of 1/60 s at %d Hz: 1 streamed song looping, %zu effects retriggered every 20 frames\n",
                frames, rate, effects.size());
    pump.Print("Pump, wall");
    pumpCpu.Print("Pump, cpu");
    mix.Print("MixInto, wall");
    mixCpu.Print("MixInto, cpu");
    std::printf("budget per frame: 16667 us\n");
    kit::audio::Shutdown();
    return 0;
}
