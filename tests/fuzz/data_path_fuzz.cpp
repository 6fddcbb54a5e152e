// The whole path of a data file: the bytes are the stage archive in the game folder; the kit finds
// it for a data path, looks the name up, opens the entry and the scanner reads it to the end.
// Every name is asked for afresh, so the archive is opened and parsed on each input.
#include <cstdint>
#include <cstdlib>

#include "kit/Kit.h"
#include "kit/files/DataStream.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

void ScanToEnd(const char* path) {
    const int file = KitFileOpen(path, 0);
    if (file == 0) return;
    int value = 0;
    for (int numbers = 0; KitFileScan(file, "%d", &value) == 1; ++numbers) {
        // Each number takes a digit, and no entry the game opens holds more than its archive allows.
        if (numbers > (1 << 26)) std::abort();
    }
    KitFileClose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScratchFolder::Get().Write("Stage.DXA", data, size);
    // A new key drops every archive the lookup opened, so this input is the one read.
    KitSetArchiveKey("hoshi2026");
    for (const char* path : {"Stage/Stage00.txt", "Stage/stage37.TXT", "Stage/Sub/Stage01.txt"})
        ScanToEnd(path);
    std::vector<uint8_t> whole;
    kit::ReadDataFile("Stage/Stage101.txt", whole);
    return 0;
}
